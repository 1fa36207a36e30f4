// Test helpers: PDF files written to a temporary folder and checked with the system's PDF tools
// (qpdf, poppler's pdfinfo, pdffonts and pdftotext).
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { expect } from 'vitest';

export const outilPdf = (commande: string, ...args: string[]): string => execFileSync(commande, args, { encoding: 'utf8' });

export const TAILLE_A4_PORTRAIT = '595.28 x 841.89';
export const TAILLE_A4_PAYSAGE = '841.89 x 595.28';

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

/** Sound file, A4 of the given size in points, the number of pages, the Roboto faces embedded. */
export function formatPdf(chemin: string, taille: string, pages: number, polices = ['Roboto-Regular', 'Roboto-Medium']): void {
  expect(outilPdf('qpdf', '--check', chemin)).toContain('No syntax or stream encoding errors');
  const info = outilPdf('pdfinfo', chemin);
  expect(info).toMatch(new RegExp(`Page size:\\s+${taille.replace(/\./g, '\\.')} pts \\(A4\\)`));
  expect(info).toMatch(new RegExp(`Pages:\\s+${pages}\\n`));
  const liste = outilPdf('pdffonts', chemin);
  for (const police of polices) expect(liste).toMatch(new RegExp(`${police}\\s+CID TrueType\\s+Identity-H\\s+yes`));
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
