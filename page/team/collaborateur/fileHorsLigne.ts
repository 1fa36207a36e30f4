// The collaborator's waiting changes, kept in the browser until the owner's device accepted them or
// the user settled their conflict. Every write re-reads the stored list and touches only the
// operations it names: another tab, or a change queued while a replay runs, is never overwritten.
import { CLE_FILE_HORS_LIGNE } from '../../core/stockage/cles';
import { ecrireJson, lire, type StockageSimple } from '../../core/stockage/stockage';
import { nettoyerFiche } from './nettoyage';
import type { ChangementEnAttente, Tables } from './protocole';

function lireBrut(stockage: StockageSimple | null): unknown[] {
  const texte = lire(stockage, CLE_FILE_HORS_LIGNE);
  if (!texte) return [];
  try {
    const valeur: unknown = JSON.parse(texte);
    return Array.isArray(valeur) ? valeur : [];
  } catch {
    return []; // unreadable: counts as empty
  }
}

const opDe = (v: unknown): string =>
  v && typeof v === 'object' && typeof (v as { op_uuid?: unknown }).op_uuid === 'string' ? (v as { op_uuid: string }).op_uuid : '';

export function estChangement(v: unknown): v is ChangementEnAttente {
  if (!v || typeof v !== 'object') return false;
  const c = v as Partial<ChangementEnAttente>;
  if (!opDe(c) || typeof c.table !== 'string' || !c.table || typeof c.compte_id !== 'string' || !c.compte_id) return false;
  if (c.type === 'upsert') return !!c.record && typeof c.record === 'object' && typeof c.record.id === 'string' && c.record.id !== '';
  return c.type === 'delete' && typeof c.id === 'string' && c.id !== '';
}

/** Every readable waiting change, oldest first. */
export function lireFile(stockage: StockageSimple | null): ChangementEnAttente[] {
  // A change queued by an earlier version of the page may carry values the screens cannot show.
  return lireBrut(stockage)
    .filter(estChangement)
    .map((c) => (c.record ? { ...c, record: nettoyerFiche(c.record) } : c));
}

/** The waiting changes of one account, oldest first. */
export function fileDuCompte(stockage: StockageSimple | null, compteId: string): ChangementEnAttente[] {
  return lireFile(stockage).filter((c) => c.compte_id === compteId);
}

/** Appends `c`, replacing a waiting change with the same operation id. False when the browser did
 *  not keep the list (storage full or refused): `c` is then in no list. */
export function ajouterALaFile(stockage: StockageSimple | null, c: ChangementEnAttente): boolean {
  const reste = lireBrut(stockage).filter((x) => opDe(x) !== c.op_uuid);
  return ecrireJson(stockage, CLE_FILE_HORS_LIGNE, [...reste, c]);
}

/**
 * Removes the named operations from the list as stored now (everything else stays in its order)
 * and appends `ajout` in the same write, so that no moment holds neither the old nor the new change.
 * False when the browser did not keep the new list: the stored one is then as it was.
 */
export function retirerDeLaFile(stockage: StockageSimple | null, ops: ReadonlySet<string>, ajout?: ChangementEnAttente): boolean {
  if (ops.size === 0 && !ajout) return true;
  const brut = lireBrut(stockage);
  const reste = brut.filter((x) => !ops.has(opDe(x)) && (!ajout || opDe(x) !== ajout.op_uuid));
  if (reste.length === brut.length && !ajout) return true;
  return ecrireJson(stockage, CLE_FILE_HORS_LIGNE, ajout ? [...reste, ajout] : reste);
}

/** Id of the record a change touches. */
export function idCible(c: Pick<ChangementEnAttente, 'type' | 'record' | 'id'>): string {
  return c.type === 'upsert' ? String(c.record?.id ?? '') : String(c.id ?? '');
}

/**
 * The server's tables with the waiting changes laid over them in order: an upsert replaces the
 * record with its id or comes first in the list; a delete removes the records with its id.
 */
export function superposerFile(tables: Tables, tablesModules: readonly string[], file: readonly ChangementEnAttente[]): Tables {
  const resultat: Tables = {};
  for (const t of tablesModules) resultat[t] = [...(tables[t] ?? [])];
  for (const c of file) {
    const lignes = resultat[c.table];
    if (!lignes) continue;
    const id = idCible(c);
    if (c.type === 'delete') {
      resultat[c.table] = lignes.filter((l) => String(l.id ?? '') !== id);
      continue;
    }
    const i = lignes.findIndex((l) => String(l.id ?? '') === id);
    if (i >= 0) lignes[i] = c.record as Record<string, unknown>;
    else lignes.unshift(c.record as Record<string, unknown>);
  }
  return resultat;
}
