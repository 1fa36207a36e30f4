import { compterStatut, compterTout } from '../indicateurs';
import type { Champ, DefinitionModule } from '../types';
import { appliquerChampsCalcules, autoAujourdhui, autoReference } from '../valeurs';

const champs: readonly Champ[] = [
  {
    cle: 'code_enseignement',
    libelle: 'Réf. étude',
    type: 'texte',
    obligatoire: true,
    court: true,
    auto: autoReference('ENS'),
  },
  {
    cle: 'date_enseignement',
    libelle: 'Date séance',
    type: 'date',
    obligatoire: true,
    court: true,
    auto: autoAujourdhui,
  },
  { cle: 'orateur_biblique', libelle: 'Enseignant / Orateur', type: 'texte', obligatoire: true },
  { cle: 'intitule_theme', libelle: "Titre de l'enseignement", type: 'texte', obligatoire: true },
  { cle: 'reference_biblique', libelle: 'Textes bibliques', type: 'texte', obligatoire: true, court: true },
  { cle: 'duree_minutes', libelle: 'Durée (min)', type: 'entier', obligatoire: true, court: true },
  {
    cle: 'statut',
    libelle: 'Statut',
    type: 'statut',
    obligatoire: true,
    court: true,
    options: ['Dispensé', 'Planifié', 'Support imprimé', 'À réviser'],
  },
  { cle: 'observations', libelle: 'Points clés retenus', type: 'textarea' },
];

export const moduleEnseignements: DefinitionModule = {
  id: 'module4',
  nom: 'Enseignements bibliques & Retraites',
  nomCourt: 'Enseignements',
  icone: 'formation',
  table: 'enseignements_bibliques',
  objetCentral: 'Enseignement biblique',
  champs,
  colonnes: [
    'code_enseignement',
    'date_enseignement',
    'orateur_biblique',
    'intitule_theme',
    'reference_biblique',
    'statut',
  ],
  triDefaut: { colonne: 'date_enseignement', sens: 'desc' },
  indicateurs: [
    { libelle: 'Enseignements (Dispensé)', formule: compterStatut('Dispensé') },
    { libelle: 'Total enseignements', formule: compterTout },
  ],
  documents: [
    {
      id: 'fiche-enseignement-a4',
      nom: "Support d'enseignement biblique à distribuer A4",
      format: 'A4',
      signable: true,
    },
  ],
  parametres: [],
  exemples: [
    {
      code_enseignement: 'ENS-VXQ-01',
      date_enseignement: '29/11/2026',
      orateur_biblique: 'Pasteur Ignace Loubaki',
      intitule_theme: "Les armes spirituelles de l'intercesseur",
      reference_biblique: 'Éphésiens 6:10-18',
      duree_minutes: 45,
      statut: 'Dispensé',
      observations: '40 fiches résumées distribuées aux membres.',
    },
    {
      code_enseignement: 'ENS-VXQ-02',
      date_enseignement: '13/12/2026',
      orateur_biblique: 'Sœur Ruth Kibangou',
      intitule_theme: "L'écoute du Saint-Esprit dans la louange",
      reference_biblique: 'Jean 4:23-24',
      duree_minutes: 40,
      statut: 'Planifié',
      observations: "Préparation de la retraite de fin d'année.",
    },
  ].map((e) => appliquerChampsCalcules({ champs }, e)),
};
