// Writing the records a module list shows as a CSV file: every field, labels as headings.
import type { DefinitionModule } from '../../core/catalogue';
import { dateDuJour } from '../../core/dates';
import type { Fiche } from '../../core/store';
import { texteVersBase64 } from '../../core/base64';
import type { FichierAEnregistrer } from '../fichier';
import { citerValeur, FIN_DE_LIGNE, MARQUE_ORDRE_OCTETS, neutraliserFormule, SEPARATEUR } from './dialecte';

export const TYPE_MEDIA_CSV = 'text/csv;charset=utf-8';

/** A stored value as cell text: numbers plain with a decimal point, text guarded against formulas. */
export function texteCellule(valeur: unknown): string {
  if (valeur === null || valeur === undefined) return '';
  if (typeof valeur === 'number') return Number.isFinite(valeur) ? String(valeur) : '';
  if (typeof valeur === 'boolean') return valeur ? 'true' : 'false';
  return neutraliserFormule(String(valeur));
}

function ligne(cellules: readonly string[]): string {
  return cellules.map(citerValeur).join(SEPARATEUR);
}

/** What the file needs of a field: its key and its label. */
export interface ChampCsv {
  cle: string;
  libelle: string;
}

/** Lines written between two progress reports. */
const LIGNES_PAR_AVANCEE = 1000;

/** The whole file text, byte-order mark first, no line end after the last line. */
export function texteCsv(
  module: { champs: readonly ChampCsv[] },
  fiches: readonly Readonly<Record<string, unknown>>[],
  surProgression?: (fait: number, total: number) => void,
): string {
  const lignes = [ligne(module.champs.map((c) => texteCellule(c.libelle)))];
  for (let i = 0; i < fiches.length; i++) {
    const f = fiches[i];
    lignes.push(ligne(module.champs.map((c) => texteCellule(f[c.cle]))));
    if (surProgression && (i + 1) % LIGNES_PAR_AVANCEE === 0) surProgression(i + 1, fiches.length);
  }
  return MARQUE_ORDRE_OCTETS + lignes.join(FIN_DE_LIGNE);
}

/** Only keys and labels travel to the worker (fields also carry functions, which cannot). */
export function champsCsv(module: Pick<DefinitionModule, 'champs'>): ChampCsv[] {
  return module.champs.map((c) => ({ cle: c.cle, libelle: c.libelle }));
}

/** "module1-01-12-2026.csv". */
export function nomFichierCsv(moduleId: string, jour: Date): string {
  return `${moduleId}-${dateDuJour(jour).replace(/\//g, '-')}.csv`;
}

/** The file of the listed records, in list order; null when the list is empty (nothing to write). */
export function fichierCsv(module: DefinitionModule, fiches: readonly Fiche[], jour: Date = new Date()): FichierAEnregistrer | null {
  if (fiches.length === 0) return null;
  return { nomFichier: nomFichierCsv(module.id, jour), typeMedia: TYPE_MEDIA_CSV, contenuBase64: texteVersBase64(texteCsv(module, fiches)) };
}
