// Test helper: a PDF file checked with the system's own tools (qpdf, poppler), as a printer or a reader
// would take it; the page's tests and the end-to-end suites share it.
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { expect } from 'vitest';
import type { Orientation } from '../core/orientation';

export const outilPdf = (commande: string, ...args: string[]) => execFileSync(commande, args, { encoding: 'utf8' });

/** A4 in points; the engines round it differently (595.28 × 841.89 or 595 × 842). */
const A4 = { petit: 595.28, grand: 841.89 };
const TOLERANCE_PT = 1;

export interface FormatPdf {
  orientation: Orientation;
  pages: number;
  /** Fonts that must be embedded, by base name (e.g. "Roboto-Regular"). */
  polices?: readonly string[];
}

/** The file is sound for qpdf and is A4 in `orientation` with `pages` pages. */
export function verifierPdf(chemin: string, attendu: FormatPdf): void {
  expect(outilPdf('qpdf', '--check', chemin)).toContain('No syntax or stream encoding errors');
  const info = outilPdf('pdfinfo', chemin);
  const taille = /Page size:\s+([\d.]+) x ([\d.]+) pts/.exec(info);
  expect(taille, info).not.toBeNull();
  const [largeur, hauteur] = [Number(taille?.[1]), Number(taille?.[2])];
  const [l, h] = attendu.orientation === 'landscape' ? [A4.grand, A4.petit] : [A4.petit, A4.grand];
  expect(Math.abs(largeur - l), info).toBeLessThanOrEqual(TOLERANCE_PT);
  expect(Math.abs(hauteur - h), info).toBeLessThanOrEqual(TOLERANCE_PT);
  expect(info).toMatch(new RegExp(`Pages:\\s+${attendu.pages}\\n`));
  if (attendu.polices?.length) {
    const polices = outilPdf('pdffonts', chemin);
    for (const police of attendu.polices) expect(polices).toMatch(new RegExp(`${police}\\s+CID TrueType\\s+Identity-H\\s+yes`));
  }
}

/** pdfmake's own A4 sizes, as pdfinfo prints them. */
export const TAILLE_A4_PORTRAIT = '595.28 x 841.89';
export const TAILLE_A4_PAYSAGE = '841.89 x 595.28';

/** A pdfmake file: the shared checks, pdfmake's exact A4 size, and the Roboto faces embedded. */
export function formatPdf(chemin: string, taille: string, pages: number, polices = ['Roboto-Regular', 'Roboto-Medium']): void {
  verifierPdf(chemin, { orientation: taille === TAILLE_A4_PAYSAGE ? 'landscape' : 'portrait', pages, polices });
  expect(outilPdf('pdfinfo', chemin)).toMatch(new RegExp(`Page size:\\s+${taille.replace(/\./g, '\\.')} pts \\(A4\\)`));
}

/** A temporary folder for a test file's PDFs, and its removal. */
export function dossierPdf(): { ecrire(nom: string, base64: string): string; supprimer(): void } {
  const dossier = mkdtempSync(join(tmpdir(), 'talvor-pdf-'));
  return {
    ecrire(nom, base64) {
      const chemin = join(dossier, nom);
      writeFileSync(chemin, Buffer.from(base64, 'base64'));
      return chemin;
    },
    supprimer: () => rmSync(dossier, { recursive: true, force: true }),
  };
}

/** The text of each page, as pdftotext lays it out. */
export function textePages(chemin: string, mise: 'layout' | 'flux' = 'layout'): string[] {
  const texte = mise === 'layout' ? outilPdf('pdftotext', '-layout', chemin, '-') : outilPdf('pdftotext', chemin, '-');
  return texte.split('\f').filter((p) => p.trim() !== '');
}

/** True when each text appears after the one before it. */
export function dansLOrdre(texte: string, attendus: readonly string[]): boolean {
  let position = 0;
  for (const attendu of attendus) {
    const trouve = texte.indexOf(attendu, position);
    if (trouve < 0) return false;
    position = trouve + attendu.length;
  }
  return true;
}

/** Renders the first page at 60 dpi to `<dossier>/<nom>.png` (for a person to look at) and returns its path. */
export function premierePagePng(chemin: string, dossier: string, nom: string): string {
  mkdirSync(dossier, { recursive: true });
  const base = join(dossier, nom);
  outilPdf('pdftoppm', '-png', '-r', '60', '-singlefile', chemin, base);
  return `${base}.png`;
}
