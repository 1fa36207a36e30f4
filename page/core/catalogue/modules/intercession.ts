import { compterStatut, compterTout } from '../indicateurs';
import type { Champ, DefinitionModule } from '../types';
import { appliquerChampsCalcules, autoAujourdhui, autoReference } from '../valeurs';

const champs: readonly Champ[] = [
  {
    cle: 'code_sujet',
    libelle: 'N° intention',
    type: 'texte',
    obligatoire: true,
    court: true,
    auto: autoReference('SUJ'),
  },
  { cle: 'date_depot', libelle: 'Date dépôt', type: 'date', obligatoire: true, court: true, auto: autoAujourdhui },
  { cle: 'demandeur_nom', libelle: 'Personne / Famille', type: 'texte', obligatoire: true },
  {
    cle: 'categorie_priere',
    libelle: 'Domaine',
    type: 'select',
    obligatoire: true,
    court: true,
    options: [
      'Guérison malade',
      'Paix foyer',
      'Examens & Études',
      'Travail & Projet',
      'Action de grâce',
      'Paroisse & Nation',
    ],
  },
  { cle: 'sentinelle_assignee', libelle: 'Équipe sentinelle', type: 'texte', obligatoire: true, court: true },
  { cle: 'jours_jeune', libelle: 'Jours de veille', type: 'entier', obligatoire: true, court: true },
  {
    cle: 'statut',
    libelle: 'Statut',
    type: 'statut',
    obligatoire: true,
    court: true,
    options: ['En intercession', 'Urgent', 'Exaucé / Témoignage', 'Clôturé'],
  },
  { cle: 'observations', libelle: 'Détails & témoignage', type: 'textarea' },
];

export const moduleIntercession: DefinitionModule = {
  id: 'module2',
  nom: "Cahier d'intercession & Témoignages",
  nomCourt: 'Intercession',
  icone: 'dossier',
  table: 'sujets_intercession',
  objetCentral: "Sujet d'intercession",
  champs,
  colonnes: ['code_sujet', 'date_depot', 'demandeur_nom', 'categorie_priere', 'sentinelle_assignee', 'statut'],
  triDefaut: { colonne: 'date_depot', sens: 'desc' },
  indicateurs: [
    { libelle: 'Intercession (En intercession)', formule: compterStatut('En intercession') },
    { libelle: 'Total intercession', formule: compterTout },
  ],
  documents: [
    {
      id: 'cahier-intercession-a4',
      nom: "Cahier confidentiel des sujets d'intercession A4",
      format: 'A4',
      signable: true,
    },
  ],
  parametres: [],
  exemples: [
    {
      code_sujet: 'INT-2026-01',
      date_depot: '28/11/2026',
      demandeur_nom: 'Famille Nganga-Bakala',
      categorie_priere: 'Guérison malade',
      sentinelle_assignee: 'Cellule Esthers',
      jours_jeune: 3,
      statut: 'En intercession',
      observations: "Soutien spirituel demandé pour l'opération chirurgicale de Maman Joséphine Nganga.",
    },
    {
      code_sujet: 'INT-2026-02',
      date_depot: '30/11/2026',
      demandeur_nom: 'Jeunes candidats Bac',
      categorie_priere: 'Examens & Études',
      sentinelle_assignee: 'Cellule Daniel',
      jours_jeune: 7,
      statut: 'Exaucé / Témoignage',
      observations: 'Action de grâce rendue lors de la réunion de dimanche.',
    },
  ].map((e) => appliquerChampsCalcules({ champs }, e)),
};
