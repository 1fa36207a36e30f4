// Writing records received from another device (a synchronisation package) as they are: their
// versions are what the next exchange compares. Journalled like any save, and held to the same
// deletion rule as received tombstones.
import { db } from '../db';
import { derniereEntreeJournal, entreesSuivantes, type PartiesEntree } from '../journal/ajout';
import { cleTombstone, type Fiche } from './fiche';
import { ecrireTombstones, lireTombstones, suppressionPrevaut } from './tombstones';
import { verifierTable, verifierUtilisateur } from './validation';

export interface FicheRecue {
  fiche: Fiche;
  /** No local record had its id: journalled as a creation, else as a modification. */
  nouvelle: boolean;
}

export interface ResultatReception {
  ecrites: FicheRecue[];
  /** Records this device deleted after the received version was saved: left deleted. */
  ignorees: number;
}

/**
 * Inside the caller's read-write transaction over the table, the journal and meta: writes each
 * record unless a tombstone here outlives it; a record written while a tombstone named it is alive
 * again and its tombstone goes, as after a local save. One journal entry per record written.
 */
export async function ecrireFichesRecues(table: string, recues: readonly FicheRecue[], utilisateur: string): Promise<ResultatReception> {
  verifierTable(table);
  verifierUtilisateur(utilisateur);
  if (recues.length === 0) return { ecrites: [], ignorees: 0 };
  const [tombstones, derniereLue] = await Promise.all([lireTombstones(), derniereEntreeJournal(db)]);
  const parCle = new Map(tombstones.map((t) => [cleTombstone(t), t]));
  const ranimees = new Set<string>();
  const ecrites: FicheRecue[] = [];
  const aJournaliser: PartiesEntree[] = [];
  let ignorees = 0;
  for (const r of recues) {
    const cle = cleTombstone({ table, id: r.fiche.id });
    const tombstone = parCle.get(cle);
    if (tombstone && suppressionPrevaut(r.fiche.modifie_le, tombstone)) {
      ignorees++;
      continue;
    }
    if (tombstone) ranimees.add(cle);
    ecrites.push(r);
    const action = r.nouvelle ? 'CREATION' : 'MODIFICATION';
    aJournaliser.push({ utilisateur, action, cible: `${table}:${r.fiche.id}`, details: `version=${r.fiche.version_enregistrement}` });
  }
  const ecritures: Promise<unknown>[] = [];
  if (ranimees.size > 0) ecritures.push(ecrireTombstones(tombstones.filter((t) => !ranimees.has(cleTombstone(t)))));
  if (ecrites.length > 0) ecritures.push(db.tableModule(table).bulkPut(ecrites.map((r) => r.fiche)));
  if (aJournaliser.length > 0) ecritures.push(db.journal.bulkAdd(entreesSuivantes(derniereLue, aJournaliser)));
  await Promise.all(ecritures);
  return { ecrites, ignorees };
}
