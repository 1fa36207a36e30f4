// Writing a batch of record saves in one transaction: the reads of the whole batch issued together,
// every record, tombstone change and journal entry computed in order, then written together.
import Dexie from 'dexie';
import { db } from '../db';
import { derniereEntreeJournal, type PartiesEntree } from '../journal/ajout';
import { cleTombstone, type Fiche } from './fiche';
import { ecrireTombstones, lireTombstones } from './tombstones';
import { ecrireEnTranches } from './tranches';
import { DonneesRefusees } from './validation';

export const MESSAGE_CREATION_EXISTANTE = 'Création refusée : une fiche portant cet identifiant existe déjà, elle n’est pas écrasée.';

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
  /** A creation made on another device: refused, not applied, when a record with its id exists. */
  creationSeule: boolean;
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

/** The stored records of `table` the batch builds on, by id. */
async function lireStockees(table: string, lot: readonly DemandeFiche[]): Promise<Map<string, Fiche | undefined>> {
  const ids = [...new Set(lot.filter((d) => !d.idNeuf).map((d) => d.id))];
  const fiches = ids.length > 0 ? await db.tableModule(table).bulkGet(ids) : [];
  return new Map(ids.map((id, i) => [id, fiches[i]]));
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
      lireStockees(table, lot),
      tombstonesUtiles ? lireTombstones() : undefined,
      journalise ? derniereEntreeJournal(db) : undefined,
    ]);
    // Records saved again are alive again: their tombstones go, in one pass over the list.
    const ranimees = new Set<string>();
    const aJournaliser: PartiesEntree[] = [];
    const ecrites = new Map<string, Fiche>();
    const resultats: Fiche[] = [];

    for (const d of lot) {
      const stockee = ecrites.get(d.id) ?? stockees.get(d.id);
      if (stockee && stockee.op_uuid === d.opUuid) {
        resultats.push(stockee);
        continue;
      }
      // Thrown inside the transaction: the batch is then written again one save at a time, so that
      // only this save fails.
      if (d.creationSeule && stockee) throw new DonneesRefusees(MESSAGE_CREATION_EXISTANTE);
      const fiche = nouvelleFiche(d, stockee);
      ecrites.set(d.id, fiche);
      resultats.push(fiche);
      if (d.formation) continue;
      if (!d.idNeuf) ranimees.add(cleTombstone(d));
      const action = stockee ? 'MODIFICATION' : 'CREATION';
      aJournaliser.push({ utilisateur: d.utilisateur, action, cible: `${d.table}:${d.id}`, details: `version=${fiche.version_enregistrement}` });
    }

    const ecritures: Promise<unknown>[] = [];
    if (tombstonesLus && ranimees.size > 0) {
      const reste = tombstonesLus.filter((t) => !ranimees.has(cleTombstone(t)));
      // The list is written only when it changes.
      if (reste.length !== tombstonesLus.length) ecritures.push(ecrireTombstones(reste));
    }
    await ecrireEnTranches(table, [...ecrites.values()], derniereLue, aJournaliser, ecritures);
    return resultats;
  });
}

/** True inside a transaction of the page's database, where a save must run in that transaction. */
export function dansUneTransaction(): boolean {
  return Dexie.currentTransaction !== null && Dexie.currentTransaction !== undefined;
}
