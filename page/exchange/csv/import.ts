// Importing a CSV file into a module: headings matched to fields, cells converted, one new record
// per line. Saves are fired in groups, each group in one task, so the store writes each group as one
// batch and the page stays responsive between groups.
import type { Champ, DefinitionModule } from '../../core/catalogue';
import { enregistrerFiche } from '../../core/store';
import { retablirFormule } from './dialecte';
import { cellulesCsv, type CellulesCsv } from '../horsPage/demandes';
import { executerHorsPage } from '../horsPage/travailleur';
import { MESSAGE_CSV_ILLISIBLE, MESSAGE_IMPORT_LECTEUR, messageAucuneColonne, messageImportCsv } from './messages';

const NUMERIQUES: ReadonlySet<string> = new Set(['entier', 'montant']);
const BLANCS = /[\s\u00A0\u202F]/g;
const NOMBRE = /^[+-]?(\d+\.?\d*|\.\d+)(e[+-]?\d+)?$/i;

/** "25 000,50" → 25000.5; anything that does not read as a finite number, the empty cell too, → 0. */
export function nombreCellule(cellule: string): number {
  const t = cellule.replace(BLANCS, '').replace(',', '.');
  if (!NOMBRE.test(t)) return 0;
  const n = Number(t);
  return Number.isFinite(n) ? n : 0;
}

/** The field of each column: heading equal, in lower case, to a field's key or label; else none. */
export function champsDesColonnes(module: Pick<DefinitionModule, 'champs'>, entetes: readonly string[]): (Champ | undefined)[] {
  return entetes.map((e) => {
    const bas = retablirFormule(e).toLowerCase();
    return module.champs.find((c) => c.cle.toLowerCase() === bas || c.libelle.toLowerCase() === bas);
  });
}

/** The values of the new record a line gives, computed and automatic fields filled in. */
export function valeursLigne(
  module: Pick<DefinitionModule, 'champs'>,
  colonnes: readonly (Champ | undefined)[],
  cellules: readonly string[],
): Record<string, unknown> {
  const valeurs: Record<string, unknown> = { est_exemple: false };
  colonnes.forEach((champ, j) => {
    if (!champ || j >= cellules.length) return;
    const cellule = retablirFormule(cellules[j]);
    valeurs[champ.cle] = NUMERIQUES.has(champ.type) ? nombreCellule(cellule) : cellule;
  });
  for (const champ of module.champs) {
    if (champ.type === 'calcule' && champ.calcule) valeurs[champ.cle] = champ.calcule(valeurs);
    else if (champ.auto && (valeurs[champ.cle] === undefined || valeurs[champ.cle] === '')) valeurs[champ.cle] = champ.auto();
  }
  return valeurs;
}

export type LectureCsv =
  | { ok: true; valeurs: Record<string, unknown>[]; windows1252: boolean }
  | { ok: false; message: string };

function valeursDesCellules(module: Pick<DefinitionModule, 'champs' | 'nom'>, cellules: Extract<CellulesCsv, { ok: true }>, lignes: readonly string[][]) {
  const colonnes = champsDesColonnes(module, cellules.entetes);
  if (colonnes.every((c) => c === undefined)) return null;
  return lignes.map((l) => valeursLigne(module, colonnes, l));
}

/** The records a file would create; nothing is written. */
export function lireImportCsv(module: Pick<DefinitionModule, 'champs' | 'nom'>, octets: Uint8Array): LectureCsv {
  const cellules = cellulesCsv(octets);
  if (!cellules.ok) return cellules;
  try {
    const valeurs = valeursDesCellules(module, cellules, cellules.lignes);
    if (!valeurs) return { ok: false, message: messageAucuneColonne(module.nom) };
    return { ok: true, valeurs, windows1252: cellules.windows1252 };
  } catch {
    return { ok: false, message: MESSAGE_CSV_ILLISIBLE };
  }
}

/** Lines turned into record values per task: the fields' own computations run in the page. */
const LIGNES_PAR_TACHE = 2000;

/** Same reading, the file decoded and split in a worker, the values computed a slice per task. */
export async function lireImportCsvHorsPage(module: Pick<DefinitionModule, 'champs' | 'nom'>, octets: Uint8Array): Promise<LectureCsv> {
  let cellules: CellulesCsv;
  try {
    cellules = await executerHorsPage({ travail: 'csv-lire', octets });
  } catch {
    return { ok: false, message: MESSAGE_CSV_ILLISIBLE };
  }
  if (!cellules.ok) return cellules;
  try {
    const valeurs: Record<string, unknown>[] = [];
    for (let debut = 0; debut === 0 || debut < cellules.lignes.length; debut += LIGNES_PAR_TACHE) {
      if (debut > 0) await new Promise<void>((r) => setTimeout(r, 0));
      const tranche = valeursDesCellules(module, cellules, cellules.lignes.slice(debut, debut + LIGNES_PAR_TACHE));
      if (!tranche) return { ok: false, message: messageAucuneColonne(module.nom) };
      valeurs.push(...tranche);
    }
    return { ok: true, valeurs, windows1252: cellules.windows1252 };
  } catch {
    return { ok: false, message: MESSAGE_CSV_ILLISIBLE };
  }
}

export interface ResultatImportCsv {
  ok: boolean;
  message: string;
  importees: number;
  refusees: number;
}

export interface OptionsImportCsv {
  /** The signed-in role's right to write (readers may not import). */
  peutEcrire: boolean;
  /** The module screen's save: a local creation on the owner's device, a change sent from a collaborator's. */
  enregistrer: (valeurs: Record<string, unknown>) => Promise<unknown>;
}

/** The owner's local save: new records of the module's table, in training mode training records. */
export function enregistrementLocal(
  table: string,
  utilisateur: string,
  formation = false,
): (valeurs: Record<string, unknown>) => Promise<unknown> {
  return (valeurs) => enregistrerFiche(table, valeurs, utilisateur, formation);
}

/**
 * Lines saved per group: the store prepares a whole group (records, journal digests) in one go,
 * which for ten thousand lines at once kept the page frozen for seconds on a slow PC.
 */
export const LIGNES_PAR_GROUPE = 500;

/** Each save's outcome, in line order; a group is fired once the previous one is stored. */
async function enregistrerParGroupes(
  valeurs: readonly Record<string, unknown>[],
  enregistrer: (v: Record<string, unknown>) => Promise<unknown>,
): Promise<PromiseSettledResult<unknown>[]> {
  const sauver = (v: Record<string, unknown>) => {
    try {
      return enregistrer(v);
    } catch (e) {
      return Promise.reject(e);
    }
  };
  const issues: PromiseSettledResult<unknown>[] = [];
  for (let debut = 0; debut < valeurs.length; debut += LIGNES_PAR_GROUPE) {
    if (debut > 0) await new Promise<void>((r) => setTimeout(r, 0));
    // Fired without waiting in between: saves made in one task share one store transaction.
    issues.push(...(await Promise.allSettled(valeurs.slice(debut, debut + LIGNES_PAR_GROUPE).map(sauver))));
  }
  return issues;
}

function raison(e: unknown): string {
  return e instanceof Error ? e.message : String(e);
}

/**
 * Reads the file and creates one record per line. A file that cannot be read creates nothing; a
 * line the save refuses is counted apart and the others still go in. Never throws.
 */
export async function importerCsv(
  module: Pick<DefinitionModule, 'champs' | 'nom'>,
  octets: Uint8Array,
  options: OptionsImportCsv,
): Promise<ResultatImportCsv> {
  if (!options.peutEcrire) return { ok: false, message: MESSAGE_IMPORT_LECTEUR, importees: 0, refusees: 0 };
  const lecture = await lireImportCsvHorsPage(module, octets);
  if (!lecture.ok) return { ok: false, message: lecture.message, importees: 0, refusees: 0 };
  const issues = await enregistrerParGroupes(lecture.valeurs, options.enregistrer);
  const importees = issues.filter((i) => i.status === 'fulfilled').length;
  const premierRefus = issues.find((i): i is PromiseRejectedResult => i.status === 'rejected');
  const refusees = issues.length - importees;
  return {
    ok: importees > 0 || refusees === 0,
    message: messageImportCsv(importees, refusees, premierRefus ? raison(premierRefus.reason) : '', lecture.windows1252),
    importees,
    refusees,
  };
}
