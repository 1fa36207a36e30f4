// A4 page geometry by orientation, and the three cell spacing levels.
import type { Densite, Orientation } from './types';

export interface GeometrieA4 {
  orientation: Orientation;
  largeurPt: number;
  hauteurPt: number;
  /** Width between the margins: header bands and rules of PDFs. */
  largeurUtilePt: number;
  /** PDF page margin (left, top, right). */
  margePt: number;
  /** Printed-page margin of the print page, in millimetres. */
  margeCssMm: number;
  /** Most table columns a list document carries. */
  maxColonnes: number;
  /** Most field columns a blank form carries. */
  maxChampsVierge: number;
  taillePolicePt: number;
}

const PORTRAIT: Readonly<GeometrieA4> = Object.freeze({
  orientation: 'portrait',
  largeurPt: 595.28,
  hauteurPt: 841.89,
  largeurUtilePt: 539,
  margePt: 28,
  margeCssMm: 12,
  maxColonnes: 6,
  maxChampsVierge: 5,
  taillePolicePt: 9,
});

const PAYSAGE: Readonly<GeometrieA4> = Object.freeze({
  orientation: 'landscape',
  largeurPt: 841.89,
  hauteurPt: 595.28,
  largeurUtilePt: 786,
  margePt: 28,
  margeCssMm: 10,
  maxColonnes: 9,
  maxChampsVierge: 8,
  taillePolicePt: 8.5,
});

/** Anything other than "landscape" gives the portrait geometry. */
export function geometrieA4(orientation: unknown): Readonly<GeometrieA4> {
  return orientation === 'landscape' ? PAYSAGE : PORTRAIT;
}

/** On-screen sheet in CSS pixels (the height is a minimum). */
export function tailleFeuillePx(orientation: unknown): { largeur: number; hauteur: number } {
  return orientation === 'landscape' ? { largeur: 1123, hauteur: 794 } : { largeur: 794, hauteur: 1123 };
}

export interface EspacementCellule {
  /** CSS padding, vertical then horizontal. */
  ecran: string;
  pdfHorizontalPt: number;
  pdfVerticalPt: number;
}

export const ESPACEMENTS: Readonly<Record<Densite, EspacementCellule>> = Object.freeze({
  compact: { ecran: '6px 9px', pdfHorizontalPt: 3.5, pdfVerticalPt: 3 },
  normal: { ecran: '10px 12px', pdfHorizontalPt: 5, pdfVerticalPt: 4.8 },
  confort: { ecran: '14px 16px', pdfHorizontalPt: 7.5, pdfVerticalPt: 7.2 },
});

export function espacement(densite: unknown): EspacementCellule {
  return densite === 'compact' || densite === 'confort' ? ESPACEMENTS[densite] : ESPACEMENTS.normal;
}
