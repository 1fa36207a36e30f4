import { compterStatut, soldeNet, totalEntrees, totalSorties } from '../indicateurs';
import type { Champ, DefinitionModule } from '../types';
import { appliquerChampsCalcules, autoAujourdhui, autoReference } from '../valeurs';

const champs: readonly Champ[] = [
  {
    cle: 'numero_piece',
    libelle: 'N° reçu / pièce',
    type: 'texte',
    obligatoire: true,
    court: true,
    auto: autoReference('CAI'),
  },
  {
    cle: 'date_mouvement',
    libelle: 'Date opération',
    type: 'date',
    obligatoire: true,
    court: true,
    auto: autoAujourdhui,
  },
  {
    cle: 'type_mouvement',
    libelle: 'Sens',
    type: 'select',
    obligatoire: true,
    court: true,
    options: ['Entrée (Offrande / Don)', 'Sortie (Dépense / Aide)'],
  },
  {
    cle: 'categorie_caisse',
    libelle: 'Rubrique',
    type: 'select',
    obligatoire: true,
    court: true,
    options: [
      'Offrande réunion',
      'Don retraite',
      'Entraide malade',
      'Sonorisation & Chaises',
      'Transport évangélisation',
    ],
  },
  { cle: 'beneficiaire_donateur', libelle: 'Donateur / Bénéficiaire', type: 'texte', obligatoire: true },
  { cle: 'montant_mvt', libelle: 'Montant opération', type: 'montant', obligatoire: true, court: true },
  {
    cle: 'mode_paiement',
    libelle: 'Règlement',
    type: 'select',
    obligatoire: true,
    court: true,
    options: ['Espèces', 'Mobile Money', 'Virement'],
  },
  {
    cle: 'statut',
    libelle: 'Statut',
    type: 'statut',
    obligatoire: true,
    court: true,
    options: ['Validée', 'Justificatif joint', 'En attente', 'Annulée'],
  },
  { cle: 'observations', libelle: 'Objet détaillé', type: 'textarea' },
];

export const moduleCaisse: DefinitionModule = {
  id: 'module5',
  nom: 'Offrandes, Solidarité & Caisse',
  nomCourt: 'Caisse',
  icone: 'banque',
  table: 'caisse_velisa',
  objetCentral: 'Mouvement de caisse',
  champs,
  colonnes: ['numero_piece', 'date_mouvement', 'type_mouvement', 'categorie_caisse', 'montant_mvt', 'statut'],
  triDefaut: { colonne: 'date_mouvement', sens: 'desc' },
  indicateurs: [
    { libelle: 'Total entrées', estMontant: true, formule: totalEntrees },
    { libelle: 'Total sorties', estMontant: true, formule: totalSorties },
    { libelle: 'Solde net', estMontant: true, formule: soldeNet },
    { libelle: 'Caisse (Validée)', formule: compterStatut('Validée') },
  ],
  documents: [
    { id: 'recu-offrande-a4', nom: "Reçu d'offrande et état financier du groupe A4", format: 'A4', signable: true },
  ],
  parametres: [],
  exemples: [
    {
      numero_piece: 'CAI-VXQ-01',
      date_mouvement: '29/11/2026',
      type_mouvement: 'Entrée (Offrande / Don)',
      categorie_caisse: 'Offrande réunion',
      beneficiaire_donateur: 'Assemblée hebdomadaire',
      montant_mvt: 18500,
      mode_paiement: 'Espèces',
      statut: 'Validée',
      observations: 'Collecte comptée par deux trésoriers en fin de prière.',
    },
    {
      numero_piece: 'CAI-VXQ-02',
      date_mouvement: '30/11/2026',
      type_mouvement: 'Sortie (Dépense / Aide)',
      categorie_caisse: 'Entraide malade',
      beneficiaire_donateur: 'Visite à la famille Moukoko',
      montant_mvt: 10000,
      mode_paiement: 'Espèces',
      statut: 'Justificatif joint',
      observations: "Enveloppe de solidarité fraternelle remise à l'hôpital.",
    },
  ].map((e) => appliquerChampsCalcules({ champs }, e)),
};
