// Zoom of the A4 viewer: fit to the width, to the whole page, or set by hand.
export type ModeZoom = 'width' | 'page' | 'manual';

export const ZOOM_MIN = 0.2;
export const ZOOM_MAX = 2;
export const PAS_ZOOM = 0.12;

const arrondi = (x: number, decimales: number): number => Math.round(x * 10 ** decimales) / 10 ** decimales;
const borne = (x: number): number => Math.min(ZOOM_MAX, Math.max(ZOOM_MIN, x));

export interface MesureScene {
  /** Inner size of the stage, px. */
  largeurScene: number;
  hauteurScene: number;
  largeurFeuille: number;
  /** The sheet's content height, px. */
  hauteurContenu: number;
}

/** The factor a fit mode asks for (the current one in manual mode), held within the limits. */
export function zoomCible(mode: ModeZoom, actuel: number, m: MesureScene): number {
  if (mode === 'manual') return borne(actuel);
  const w = Math.max(240, m.largeurScene - 20);
  const h = Math.max(240, m.hauteurScene - 20);
  const largeur = Math.min(1, w / m.largeurFeuille);
  const cible = mode === 'page' ? Math.min(largeur, h / Math.max(1, m.hauteurContenu)) : largeur;
  return borne(arrondi(cible, 4));
}

/** The next factor: the target replaces the current one only when they differ by more than 0.004. */
export function zoomApplique(mode: ModeZoom, actuel: number, cible: number): number {
  return mode !== 'manual' && Math.abs(cible - actuel) > 0.004 ? cible : actuel;
}

export function zoomPlus(actuel: number): number {
  return borne(arrondi(actuel + PAS_ZOOM, 3));
}

export function zoomMoins(actuel: number): number {
  return borne(arrondi(actuel - PAS_ZOOM, 3));
}

export function pourcentageZoom(facteur: number): string {
  return `${Math.round(facteur * 100)} %`;
}

/** Frame around the scaled sheet. */
export function cadreZoom(largeurFeuille: number, hauteurContenu: number, facteur: number): { largeur: number; hauteur: number } {
  return { largeur: Math.ceil(largeurFeuille * facteur), hauteur: Math.ceil(hauteurContenu * facteur) };
}
