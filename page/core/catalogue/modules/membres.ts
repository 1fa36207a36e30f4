import { compterStatut, compterTout, sommeNonAnnulee } from '../indicateurs';
import type { Champ, DefinitionModule } from '../types';
import { appliquerChampsCalcules, autoAujourdhui, autoReference, resteAPayer } from '../valeurs';

const champs: readonly Champ[] = [
  {
    cle: 'code_membre',
    libelle: 'Matricule',
    type: 'texte',
    obligatoire: true,
    court: true,
    auto: autoReference('MEM'),
  },
  {
    cle: 'date_adhesion',
    libelle: 'Date arrivée',
    type: 'date',
    obligatoire: true,
    court: true,
    auto: autoAujourdhui,
  },
  { cle: 'nom_complet', libelle: 'Nom et prénom', type: 'texte', obligatoire: true },
  { cle: 'telephone', libelle: 'Tél. WhatsApp', type: 'texte', obligatoire: true, court: true },
  {
    cle: 'commission_service',
    libelle: 'Service',
    type: 'select',
    obligatoire: true,
    court: true,
    options: [
      'Intercession',
      'Chorale & Louange',
      'Enseignement',
      'Accueil & Ordre',
      'Visite malades',
      'Trésorerie',
    ],
  },
  { cle: 'montant_attendu', libelle: 'Cotisation prévue', type: 'montant', obligatoire: true, court: true },
  { cle: 'montant_verse', libelle: 'Cotisation versée', type: 'montant', obligatoire: true, court: true },
  { cle: 'reste_a_payer', libelle: 'Reste cotisation', type: 'calcule', court: true, calcule: resteAPayer },
  {
    cle: 'statut',
    libelle: 'Statut',
    type: 'statut',
    obligatoire: true,
    court: true,
    options: ['Actif', 'Responsable', 'Nouveau', 'En déplacement'],
  },
  { cle: 'observations', libelle: "Paroisse d'origine", type: 'textarea' },
];

export const moduleMembres: DefinitionModule = {
  id: 'module3',
  nom: 'Membres, Intercesseurs & Ministères',
  nomCourt: 'Membres',
  icone: 'equipe',
  table: 'membres_groupe',
  objetCentral: 'Membre du groupe',
  champs,
  colonnes: ['code_membre', 'nom_complet', 'commission_service', 'telephone', 'montant_verse', 'statut'],
  triDefaut: { colonne: 'nom_complet', sens: 'asc' },
  indicateurs: [
    { libelle: 'Total encaissé', estMontant: true, formule: sommeNonAnnulee('montant_verse') },
    { libelle: 'Reste à recouvrer', estMontant: true, formule: sommeNonAnnulee('reste_a_payer') },
    { libelle: 'Membres (Actif)', formule: compterStatut('Actif') },
    { libelle: 'Total membres', formule: compterTout },
  ],
  documents: [
    { id: 'registre-membres-a4', nom: 'Registre officiel des membres et serviteurs A4', format: 'A4', signable: true },
  ],
  parametres: [],
  exemples: [
    {
      code_membre: 'MBR-VXQ-01',
      date_adhesion: '12/01/2026',
      nom_complet: 'Frère Arsène Mabiala',
      telephone: '+242 06 541 27 83',
      commission_service: 'Enseignement',
      montant_attendu: 10000,
      montant_verse: 10000,
      statut: 'Responsable',
      observations: 'Berger coordinateur du groupe.',
    },
    {
      code_membre: 'MBR-VXQ-02',
      date_adhesion: '15/03/2026',
      nom_complet: 'Sœur Gloria Bouesso',
      telephone: '+242 05 318 64 90',
      commission_service: 'Chorale & Louange',
      montant_attendu: 10000,
      montant_verse: 5000,
      statut: 'Actif',
      observations: "Responsable des chants d'adoration.",
    },
  ].map((e) => appliquerChampsCalcules({ champs }, e)),
};
