// Reading and verifying the journal chain.
import { db } from '../db';
import { EMPREINTE_INITIALE, type EntreeJournal } from './entree';
import { sha256HexSync, texteEmpreinte } from './empreinte';

export interface ResultatVerificationJournal {
  intact: boolean;
  total: number;
  /** Position, from 0 in chain order, of the first entry that does not match. */
  anomalieIndex?: number;
}

/** The most recent entries, newest first (the journal screen shows 80). */
export function lireJournalRecent(limite = 80): Promise<EntreeJournal[]> {
  return db.journal.orderBy('sequence').reverse().limit(limite).toArray();
}

function rang(e: EntreeJournal): number {
  return typeof e.sequence === 'number' && Number.isFinite(e.sequence) ? e.sequence : Number.POSITIVE_INFINITY;
}

/**
 * All entries in chain order. Read whole rather than through the index, so an entry whose sequence
 * number was removed or damaged is still examined (at the end) instead of silently skipped.
 */
export async function lireJournalComplet(): Promise<EntreeJournal[]> {
  const entrees = await db.journal.toArray();
  return entrees.sort((a, b) => rang(a) - rang(b) || String(a.horodatage).localeCompare(String(b.horodatage)));
}

/** Re-walks the whole chain and reports the first entry that does not match. */
export async function verifierJournal(): Promise<ResultatVerificationJournal> {
  const entrees = await lireJournalComplet();
  let attendu = EMPREINTE_INITIALE;
  for (let i = 0; i < entrees.length; i++) {
    const e = entrees[i];
    if (e.hash_precedent !== attendu || sha256HexSync(texteEmpreinte(e)) !== e.hash_courant) {
      return { intact: false, total: entrees.length, anomalieIndex: i };
    }
    attendu = e.hash_courant;
  }
  return { intact: true, total: entrees.length };
}
