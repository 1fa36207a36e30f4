// How a document's table cells are aligned and spaced, read from its options with every value
// checked against the allowed sets (the options may come from any screen).
import { estAlignementH, estAlignementV, estDensite } from './preferences/alignement';
import type { AlignementH, AlignementV, Densite, OptionsDocument } from './types';

export interface AlignementDessin {
  h: AlignementH;
  /** Absent: the cell's own vertical alignment was not given. */
  v?: AlignementV;
  /** Absent: the cell has no spacing of its own. */
  pad?: Densite;
}

function colonne(options: OptionsDocument, col: number): AlignementH {
  const a = options.alignements?.[col];
  return estAlignementH(a) ? a : 'left';
}

function depuis(partiel: unknown, repli: AlignementH): AlignementDessin {
  const p = (typeof partiel === 'object' && partiel !== null ? partiel : {}) as Record<string, unknown>;
  const dessin: AlignementDessin = { h: estAlignementH(p.h) ? p.h : repli };
  if (estAlignementV(p.v)) dessin.v = p.v;
  if (estDensite(p.pad)) dessin.pad = p.pad;
  return dessin;
}

export function alignementEnteteDocument(options: OptionsDocument, col: number): AlignementDessin {
  return depuis(options.alignementsEntetes?.[col], colonne(options, col));
}

export function alignementCorpsDocument(options: OptionsDocument, ligne: number, col: number): AlignementDessin {
  return depuis(options.alignementsCellules?.[ligne]?.[col], colonne(options, col));
}

export function alignementTotalDocument(options: OptionsDocument, col: number): AlignementH {
  return colonne(options, col);
}

export function densiteDocument(options: OptionsDocument): Densite {
  return estDensite(options.densiteTableau) ? options.densiteTableau : 'normal';
}

/** A totals row is drawn only when it has cells. */
/** The line under the totals row, only drawn with one. */
export function texteRepartition(options: OptionsDocument): string | undefined {
  const t = typeof options.ligneRepartition === 'string' ? options.ligneRepartition.trim() : '';
  return t !== '' && aLigneTotaux(options) ? t : undefined;
}

export function aLigneTotaux(options: OptionsDocument): boolean {
  return Array.isArray(options.ligneTotaux) && options.ligneTotaux.length > 0;
}
