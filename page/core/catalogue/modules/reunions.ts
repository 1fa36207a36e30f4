import { compterStatut, compterTout, sommeNonAnnulee } from '../indicateurs';
import type { Champ, DefinitionModule } from '../types';
import { appliquerChampsCalcules, autoAujourdhui, autoReference } from '../valeurs';

const champs: readonly Champ[] = [
  {
    cle: 'code_reunion',
    libelle: 'Réf. réunion',
    type: 'texte',
    obligatoire: true,
    court: true,
    auto: autoReference('REU'),
  },
  { cle: 'date_reunion', libelle: 'Date réunion', type: 'date', obligatoire: true, court: true, auto: autoAujourdhui },
  {
    cle: 'type_rencontre',
    libelle: 'Type de réunion',
    type: 'select',
    obligatoire: true,
    court: true,
    options: [
      'Prière hebdomadaire',
      "Veillée d'intercession",
      'Louange & Adoration',
      'Jeûne et prière',
      'Retraite spirituelle',
    ],
  },
  { cle: 'conducteur_louange', libelle: 'Animateur principal', type: 'texte', obligatoire: true },
  { cle: 'theme_rencontre', libelle: 'Thème & passage', type: 'texte', obligatoire: true },
  { cle: 'participants_presents', libelle: 'Participants', type: 'entier', obligatoire: true, court: true },
  { cle: 'montant_verse', libelle: 'Offrande collectée', type: 'montant', obligatoire: true, court: true },
  {
    cle: 'statut',
    libelle: 'Statut',
    type: 'statut',
    obligatoire: true,
    court: true,
    options: ['Tenue', 'Programmée', 'En préparation', 'Reportée'],
  },
  { cle: 'observations', libelle: 'Notes de réunion', type: 'textarea' },
];

export const moduleReunions: DefinitionModule = {
  id: 'module1',
  nom: 'Réunions hebdomadaires & Louange',
  nomCourt: 'Réunions',
  icone: 'calendrier',
  table: 'reunions_priere',
  objetCentral: 'Réunion de prière',
  champs,
  colonnes: [
    'code_reunion',
    'date_reunion',
    'conducteur_louange',
    'theme_rencontre',
    'participants_presents',
    'statut',
  ],
  triDefaut: { colonne: 'date_reunion', sens: 'desc' },
  indicateurs: [
    { libelle: 'Total encaissé', estMontant: true, formule: sommeNonAnnulee('montant_verse') },
    { libelle: 'Réunions (Tenue)', formule: compterStatut('Tenue') },
    { libelle: 'Total réunions', formule: compterTout },
  ],
  documents: [
    { id: 'feuille-rencontre-a4', nom: 'Feuille de conduite de réunion et louange A4', format: 'A4', signable: true },
  ],
  parametres: [],
  exemples: [
    {
      code_reunion: 'VXQ-REU-001',
      date_reunion: '29/11/2026',
      type_rencontre: 'Prière hebdomadaire',
      conducteur_louange: 'Frère Médard Okemba',
      theme_rencontre: 'Persévérer dans la prière (Actes 2:42)',
      participants_presents: 64,
      montant_verse: 18500,
      statut: 'Tenue',
      observations: '3 nouveaux visiteurs accueillis et entourés par le pôle accueil.',
    },
    {
      code_reunion: 'VXQ-REU-002',
      date_reunion: '06/12/2026',
      type_rencontre: "Veillée d'intercession",
      conducteur_louange: 'Sœur Prisca Mavoungou',
      theme_rencontre: 'La paix dans les familles (Psaume 128)',
      participants_presents: 82,
      montant_verse: 24000,
      statut: 'Programmée',
      observations: "Répétition de la chorale à 17h30 avant l'ouverture.",
    },
  ].map((e) => appliquerChampsCalcules({ champs }, e)),
};
