// Texts of the orientation selector, the settings block and the cell alignment tool bar.

export const SELECTEUR_NOM_ACCESSIBLE = 'Orientation du document A4 (impression et PDF)';
export const SELECTEUR_LIBELLE = 'Orientation :';
export const texteRecommande = (mot: string): string => `(Recommandé : ${mot})`;

export const PARAM_ORIENTATION_TITRE = 'Orientation par défaut des impressions et exports PDF';
export const PARAM_ORIENTATION_EXPLICATION =
  "Choisissez l'orientation mémorisée (Portrait ou Paysage) pour vos impressions directes et fichiers PDF. Vous pouvez aussi la modifier à tout moment juste avant d'imprimer ou d'exporter.";
export const PARAM_ORIENTATION_LIGNES = [
  { type: 'fiche', libelle: 'Fiches individuelles', prefixe: 'param-orientation-fiche' },
  { type: 'liste', libelle: 'États récapitulatifs & tableaux', prefixe: 'param-orientation-liste' },
  { type: 'vierge', libelle: 'Fiches vierges terrain (PDF)', prefixe: 'param-orientation-vierge' },
] as const;
export const PARAM_ORIENTATION_RETABLIR = 'Rétablir les recommandations (Portrait / Paysage)';

export const ALIGNEMENT_BOUTON = 'Alignement';
export const texteBoutonAlignement = (reglages: number): string =>
  reglages > 0 ? `${ALIGNEMENT_BOUTON} (${reglages})` : ALIGNEMENT_BOUTON;
export const ALIGNEMENT_INFOBULLE =
  "Ajuster l'alignement horizontal, vertical et les marges de chaque cellule du tableau";
export const ALIGNEMENT_BARRE_NOM = 'Alignement et espacement des cellules du tableau';
export const ALIGNEMENT_SANS_CIBLE = 'Cliquez sur une cellule du tableau';
export const cibleEntete = (colonne: string): string => `En-tête · ${colonne}`;
export const cibleLigne = (n: number, colonne: string): string => `Ligne ${n} · ${colonne}`;
export const INFOBULLE_ENTETE_ALIGNEMENT = 'Cliquer pour aligner cette colonne';
export const INFOBULLE_ENTETE_TRI = 'Cliquer pour trier (double-clic pour aligner)';
export const ALIGNEMENT_GROUPES = {
  portee: { titre: 'Portée', cellule: 'Cellule', colonne: 'Colonne' },
  h: { titre: 'Horizontal', left: 'Gauche', center: 'Centré', right: 'Droite' },
  v: { titre: 'Vertical', top: 'Haut', middle: 'Milieu', bottom: 'Bas' },
  pad: { titre: 'Marges', compact: 'Compact', normal: 'Normal', confort: 'Confort' },
  reinitialiser: 'Réinitialiser',
} as const;
