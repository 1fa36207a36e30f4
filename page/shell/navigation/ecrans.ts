import type { CleEcran } from '../../ui/proprietesEcran';
// The navigation contract of each screen of the workspace.

export type RoleEcran = 'racine' | 'module_principal' | 'secondaire';
export type Barre = 'superieure' | 'inferieure' | 'contextuelle';

export interface LigneEcran {
  ecran: CleEcran;
  role: RoleEcran;
  titreDefaut: string;
  estSecondaire: boolean;
  pointsEntree: string[];
  destinationsSortie: string[];
  comportementRetour: string;
  comportementFermer: string;
  protectionSaisie: boolean;
  barresRequises: Barre[];
  afficherBarreContextuelle: boolean;
  afficherBarreInferieure: boolean;
  afficherBoutonAccueil: boolean;
}

const RETOUR_SECONDAIRE = "Dépile l'historique réel";
const FERMER_SECONDAIRE = "Revient à l'écran précédent";

function secondaire(
  ecran: CleEcran,
  titreDefaut: string,
  pointsEntree: string[],
  destinationsSortie: string[],
  comportementRetour = RETOUR_SECONDAIRE,
): LigneEcran {
  return {
    ecran,
    role: 'secondaire',
    titreDefaut,
    estSecondaire: true,
    pointsEntree,
    destinationsSortie,
    comportementRetour,
    comportementFermer: FERMER_SECONDAIRE,
    protectionSaisie: false,
    barresRequises: ['superieure', 'contextuelle'],
    afficherBarreContextuelle: true,
    afficherBarreInferieure: false,
    afficherBoutonAccueil: true,
  };
}

export const ScreenTable: Record<CleEcran, LigneEcran> = {
  accueil: {
    ecran: 'accueil',
    role: 'racine',
    titreDefaut: 'Tableau de bord',
    estSecondaire: false,
    pointsEntree: ['demarrage', 'menu_modules', 'menu_plus', 'bouton_accueil'],
    destinationsSortie: ['module', 'parametres', 'mises_a_jour', 'equipe', 'journal', 'formation', 'aide', 'apropos'],
    comportementRetour: "Reste sur l'écran d'accueil sans éjection sur l'écran d'accueil du téléphone",
    comportementFermer: 'N/A (racine)',
    protectionSaisie: false,
    barresRequises: ['superieure', 'inferieure'],
    afficherBarreContextuelle: false,
    afficherBarreInferieure: true,
    afficherBoutonAccueil: false,
  },
  module: {
    ecran: 'module',
    role: 'module_principal',
    titreDefaut: 'Module métier',
    estSecondaire: false,
    pointsEntree: ['barre_inferieure', 'menu_modules', 'menu_plus', 'accueil'],
    destinationsSortie: ['formulaire', 'fiche', 'apercu_pdf', 'accueil', 'precedent'],
    comportementRetour:
      "Dépile l'historique réel ou ferme la sous-vue (formulaire/fiche/PDF) avec conservation du contexte",
    comportementFermer: 'Ferme la sous-vue active sans perte silencieuse',
    protectionSaisie: true,
    barresRequises: ['superieure', 'inferieure'],
    afficherBarreContextuelle: false,
    afficherBarreInferieure: true,
    afficherBoutonAccueil: true,
  },
  parametres: secondaire(
    'parametres',
    'Paramètres',
    ['menu_modules', 'menu_plus', 'barre_superieure'],
    ['precedent', 'accueil', 'mises_a_jour'],
    "Dépile l'historique réel sans perte de contexte",
  ),
  mises_a_jour: secondaire(
    'mises_a_jour',
    'Mises à jour & Nouveautés',
    ['menu_modules', 'menu_plus', 'parametres', 'apropos', 'accueil'],
    ['precedent', 'accueil'],
  ),
  equipe: secondaire('equipe', 'Équipe & Wi-Fi local', ['menu_modules', 'menu_plus'], ['precedent', 'accueil']),
  journal: secondaire('journal', "Journal d'audit SHA-256", ['menu_modules', 'menu_plus'], ['precedent', 'accueil']),
  formation: secondaire(
    'formation',
    'Formation hors ligne',
    ['menu_modules', 'menu_plus', 'module'],
    ['precedent', 'accueil', 'apercu_pdf'],
  ),
  aide: secondaire(
    'aide',
    'Aide interactive',
    ['menu_modules', 'menu_plus', 'accueil'],
    ['precedent', 'accueil', 'mises_a_jour'],
  ),
  apropos: secondaire(
    'apropos',
    'À propos',
    ['menu_modules', 'menu_plus'],
    ['precedent', 'accueil', 'mises_a_jour'],
  ),
};

export const clesEcrans = Object.keys(ScreenTable) as CleEcran[];

export function estCleEcran(valeur: string): valeur is CleEcran {
  return Object.prototype.hasOwnProperty.call(ScreenTable, valeur);
}
