// How the viewer cuts a document into on-screen A4 pages.
import type { OptionsDocument } from '../types';

export const LIGNES_PAR_PAGE_PORTRAIT = 18;
export const LIGNES_PAR_PAGE_PAYSAGE = 12;

export interface PageVisualiseur {
  /** Index in the whole document of the page's first row. */
  debut: number;
  lignes: string[][];
  derniere: boolean;
}

/** Rows per page, or null when the document is one page holding every row. */
export function lignesParPage(options: OptionsDocument, officiel = false): number | null {
  if (officiel || (options.sections?.length ?? 0) > 0 || (options.pairesFiche?.length ?? 0) > 0) return null;
  return options.orientation === 'landscape' ? LIGNES_PAR_PAGE_PAYSAGE : LIGNES_PAR_PAGE_PORTRAIT;
}

export function decouperPages(options: OptionsDocument, officiel = false): PageVisualiseur[] {
  const lignes = options.lignes ?? [];
  const parPage = lignesParPage(options, officiel);
  if (parPage === null || lignes.length <= parPage) return [{ debut: 0, lignes, derniere: true }];
  const pages: PageVisualiseur[] = [];
  for (let debut = 0; debut < lignes.length; debut += parPage) {
    pages.push({ debut, lignes: lignes.slice(debut, debut + parPage), derniere: debut + parPage >= lignes.length });
  }
  return pages;
}

/** The page index kept within the page count. */
export function pageBornee(index: number, nombre: number): number {
  return Math.min(Math.max(0, Math.trunc(index) || 0), Math.max(1, nombre) - 1);
}

/** "Format Portrait (A4 vertical) (210 × 297 mm) · 6 colonnes" when the document has no subtitle. */
export function sousTitreVisualiseur(options: OptionsDocument, libelle: string): string {
  if (options.sousTitre) return options.sousTitre;
  const format = options.orientation === 'landscape' ? '(297 × 210 mm)' : '(210 × 297 mm)';
  const n = options.entetes?.length ?? 0;
  return `Format ${libelle} ${format}${n > 0 ? ` · ${n} colonnes` : ''}`;
}
