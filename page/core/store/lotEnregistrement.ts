// Writing a batch of record saves in one transaction: the reads of the whole batch issued together,
// every record, tombstone change and journal entry computed in order, then written together.
import Dexie from 'dexie';
import { db } from '../db';
import { derniereEntreeJournal, entreeSuivante } from '../journal/ajout';
import type { EntreeJournal } from '../journal/entree';
import { cleTombstone, type Fiche, type Tombstone } from './fiche';
import { ecrireTombstones, lireTombstones } from './tombstones';

/** One save, checked and given its identifiers. */
export interface DemandeFiche {
  table: string;
  valeurs: Record<string, unknown>;
  utilisateur: string;
  formation: boolean;
  id: string;
  opUuid: string;
  /** The id was generated for this save: no stored record or tombstone can have it. */
  idNeuf: boolean;
  maintenant: string;
}

function versionStockee(fiche: Fiche | undefined): number {
  const v = Number(fiche?.version_enregistrement);
  return Number.isInteger(v) && v > 0 ? v : 0;
}

function nouvelleFiche(d: DemandeFiche, stockee: Fiche | undefined): Fiche {
  const fiche: Record<string, unknown> = { ...(stockee ?? {}) };
  for (const [cle, v] of Object.entries(d.valeurs)) if (v !== undefined) fiche[cle] = v;
  Object.assign(fiche, {
    id: d.id,
    op_uuid: d.opUuid,
    version_enregistrement: versionStockee(stockee) + 1,
    cree_le: typeof stockee?.cree_le === 'string' ? stockee.cree_le : d.maintenant,
    modifie_le: d.maintenant,
    // Only example generation writes examples: an edited example becomes a real record.
    est_exemple: false,
    est_formation: d.formation,
  });
  return fiche as Fiche;
}

/** The stored records the batch builds on, by table|id. */
async function lireStockees(lot: readonly DemandeFiche[]): Promise<Map<string, Fiche | undefined>> {
  const parTable = new Map<string, Set<string>>();
  for (const d of lot) {
    if (d.idNeuf) continue;
    const ids = parTable.get(d.table) ?? new Set<string>();
    ids.add(d.id);
    parTable.set(d.table, ids);
  }
  const stockees = new Map<string, Fiche | undefined>();
  await Promise.all(
    [...parTable].map(async ([table, ids]) => {
      const liste = [...ids];
      const fiches = await db.tableModule(table).bulkGet(liste);
      liste.forEach((id, i) => stockees.set(cleTombstone({ table, id }), fiches[i]));
    }),
  );
  return stockees;
}

/**
 * Stores saves of one module table in one read-write transaction, created at once so that it
 * takes its place among the page's transactions in call order, and returns the stored records in
 * the order of the saves: all of them, their tombstone changes and journal entries are stored, or none. Saves
 * of one record follow each other as if made one by one; a replayed operation (same `op_uuid` as
 * the record it finds) writes nothing and returns that record.
 */
export function ecrireLot(table: string, demandes: () => readonly DemandeFiche[]): Promise<Fiche[]> {
  return db.transaction('rw', [db.tableModule(table), db.journal, db.meta], async () => {
    // Taken when the transaction starts, so that saves made meanwhile in the same task join it.
    const lot = demandes();
    const journalise = lot.some((d) => !d.formation);
    const tombstonesUtiles = lot.some((d) => !d.formation && !d.idNeuf);
    // Reads issued together, writes issued together: two round trips to the storage engine per batch.
    const [stockees, tombstonesLus, derniereLue] = await Promise.all([
      lireStockees(lot),
      tombstonesUtiles ? lireTombstones() : undefined,
      journalise ? derniereEntreeJournal(db) : undefined,
    ]);
    let tombstones: Tombstone[] | undefined = tombstonesLus;
    let tombstonesChanges = false;
    let derniere: EntreeJournal | undefined = derniereLue;
    const entrees: EntreeJournal[] = [];
    const ecrites = new Map<string, { table: string; fiche: Fiche }>();
    const resultats: Fiche[] = [];

    for (const d of lot) {
      const cle = cleTombstone(d);
      const stockee = ecrites.get(cle)?.fiche ?? stockees.get(cle);
      if (stockee && stockee.op_uuid === d.opUuid) {
        resultats.push(stockee);
        continue;
      }
      const fiche = nouvelleFiche(d, stockee);
      ecrites.set(cle, { table: d.table, fiche });
      resultats.push(fiche);
      if (d.formation) continue;
      // A record saved again is alive again; the list is written only when it changes.
      if (tombstones && !d.idNeuf) {
        const reste = tombstones.filter((x) => cleTombstone(x) !== cle);
        if (reste.length !== tombstones.length) {
          tombstones = reste;
          tombstonesChanges = true;
        }
      }
      const action = stockee ? 'MODIFICATION' : 'CREATION';
      derniere = entreeSuivante(derniere, d.utilisateur, action, `${d.table}:${d.id}`, `version=${fiche.version_enregistrement}`);
      entrees.push(derniere);
    }

    const parTable = new Map<string, Fiche[]>();
    for (const { table, fiche } of ecrites.values()) {
      const fiches = parTable.get(table);
      if (fiches) fiches.push(fiche);
      else parTable.set(table, [fiche]);
    }
    const ecritures: Promise<unknown>[] = [...parTable].map(([table, fiches]) => db.tableModule(table).bulkPut(fiches));
    if (tombstones && tombstonesChanges) ecritures.push(ecrireTombstones(tombstones));
    if (entrees.length > 0) ecritures.push(db.journal.bulkAdd(entrees));
    await Promise.all(ecritures);
    return resultats;
  });
}

/** True inside a transaction of the page's database, where a save must run in that transaction. */
export function dansUneTransaction(): boolean {
  return Dexie.currentTransaction !== null && Dexie.currentTransaction !== undefined;
}
