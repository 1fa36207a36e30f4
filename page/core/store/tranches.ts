// Writing many records and their journal entries inside the caller's transaction a slice at a
// time. Each slice is made in the task where the previous one's writes completed: the transaction
// stays alive (a request is always pending) and the page gets its turn between slices, where one
// write of ten thousand records held it for seconds.
import Dexie from 'dexie';
import { db } from '../db';
import { entreesSuivantes, type PartiesEntree } from '../journal/ajout';
import type { EntreeJournal } from '../journal/entree';
import type { Fiche } from './fiche';

/** Records (and as many journal entries) per slice. */
export const FICHES_PAR_TRANCHE = 250;

/**
 * Puts `fiches` into `table` and appends the journal entries of `parties` after `derniere`,
 * chained in order across slices exactly as in one go; `autres` are awaited with the first slice.
 */
export async function ecrireEnTranches(
  table: string,
  fiches: readonly Fiche[],
  derniere: EntreeJournal | undefined,
  parties: readonly PartiesEntree[],
  autres: Promise<unknown>[] = [],
): Promise<void> {
  let precedente = derniere;
  const n = Math.max(fiches.length, parties.length);
  for (let debut = 0; debut === 0 || debut < n; debut += FICHES_PAR_TRANCHE) {
    const ecritures = debut === 0 ? [...autres] : [];
    const tranche = fiches.slice(debut, debut + FICHES_PAR_TRANCHE);
    if (tranche.length > 0) ecritures.push(db.tableModule(table).bulkPut(tranche));
    const aJournaliser = parties.slice(debut, debut + FICHES_PAR_TRANCHE);
    if (aJournaliser.length > 0) {
      const entrees = entreesSuivantes(precedente, aJournaliser);
      precedente = entrees[entrees.length - 1];
      ecritures.push(db.journal.bulkAdd(entrees));
    }
    // Dexie's own promise: its continuation runs while the transaction is still active.
    if (ecritures.length > 0) await Dexie.Promise.all(ecritures);
  }
}
