// Appending to the journal chain.
import { maintenantIso, nouvelUuid } from '../aleatoire';
import { db, type BaseTalvor } from '../db';
import { EMPREINTE_INITIALE, type EntreeJournal } from './entree';
import { sha256Hex, sha256HexSync, texteEmpreinte } from './empreinte';

/** A part of the digested text: stored as given, written in decimal when a number. */
export type PartieJournal = string | number | undefined;

/** The last entry of the chain, or undefined when the journal is empty. */
export function derniereEntreeJournal(base: BaseTalvor): Promise<EntreeJournal | undefined> {
  return base.journal.orderBy('sequence').last();
}

/**
 * The entry that follows `derniere`. The digest is computed synchronously so that a transaction
 * stays alive between the read of the last entry and the write.
 */
export function entreeSuivante(
  derniere: EntreeJournal | undefined,
  utilisateur: PartieJournal,
  action: PartieJournal,
  cible: PartieJournal,
  details: PartieJournal,
): EntreeJournal {
  return entreesSuivantes(derniere, [{ utilisateur, action, cible, details }])[0];
}

/** The parts of one entry to append, in the order they are digested. */
export interface PartiesEntree {
  utilisateur: PartieJournal;
  action: PartieJournal;
  cible: PartieJournal;
  details: PartieJournal;
}

function champsEntree(precedent: string, p: PartiesEntree, horodatage: string) {
  return { hash_precedent: precedent, horodatage, utilisateur: p.utilisateur, action: p.action, cible: p.cible, details: p.details };
}

function entreeDe(champs: ReturnType<typeof champsEntree>, hash: string, sequence: number): EntreeJournal {
  return { id: nouvelUuid(), ...champs, hash_courant: hash, sequence } as EntreeJournal;
}

/**
 * The entries that follow `derniere`, chained in the order given: each one digested over the
 * previous one exactly as `entreeSuivante` does one at a time. Synchronous, for use inside a
 * transaction.
 */
export function entreesSuivantes(derniere: EntreeJournal | undefined, parties: readonly PartiesEntree[]): EntreeJournal[] {
  const entrees: EntreeJournal[] = [];
  let precedent = derniere?.hash_courant ?? EMPREINTE_INITIALE;
  let sequence = derniere?.sequence ?? 0;
  for (const p of parties) {
    const champs = champsEntree(precedent, p, maintenantIso());
    const e = entreeDe(champs, sha256HexSync(texteEmpreinte(champs)), ++sequence);
    entrees.push(e);
    precedent = e.hash_courant;
  }
  return entrees;
}

/** Entries digested per task when the chain is computed ahead of its transaction. */
const ENTREES_PAR_TRANCHE = 250;

/**
 * Same chain, digested by WebCrypto where the page has it, a slice per task so that a long chain
 * never holds the page. Not usable inside a transaction (it waits on promises of its own).
 */
export async function entreesSuivantesEnTranches(
  derniere: EntreeJournal | undefined,
  parties: readonly PartiesEntree[],
): Promise<EntreeJournal[]> {
  const entrees: EntreeJournal[] = [];
  let precedent = derniere?.hash_courant ?? EMPREINTE_INITIALE;
  let sequence = derniere?.sequence ?? 0;
  for (let debut = 0; debut < parties.length; debut += ENTREES_PAR_TRANCHE) {
    if (debut > 0) await new Promise<void>((r) => setTimeout(r, 0));
    for (const p of parties.slice(debut, debut + ENTREES_PAR_TRANCHE)) {
      const champs = champsEntree(precedent, p, maintenantIso());
      const e = entreeDe(champs, await sha256Hex(texteEmpreinte(champs)), ++sequence);
      entrees.push(e);
      precedent = e.hash_courant;
    }
  }
  return entrees;
}

/**
 * Appends many entries, chained in the order given. The chain is computed ahead, off any
 * transaction, then written in one transaction that first checks the journal's end is still the
 * one it was computed over; when another append came in between, it is chained again there,
 * synchronously, so that the journal stays one chain whatever runs alongside.
 */
export async function journaliserLot(parties: readonly PartiesEntree[]): Promise<EntreeJournal[]> {
  if (parties.length === 0) return [];
  const lue = await derniereEntreeJournal(db);
  const preparees = await entreesSuivantesEnTranches(lue, parties);
  return db.transaction('rw', db.journal, async () => {
    const derniere = await derniereEntreeJournal(db);
    const inchangee = derniere?.id === lue?.id && derniere?.hash_courant === lue?.hash_courant && derniere?.sequence === lue?.sequence;
    const entrees = inchangee ? preparees : entreesSuivantes(derniere, parties);
    await db.journal.bulkAdd(entrees);
    return entrees;
  });
}

/**
 * Appends one entry inside the caller's read-write transaction over the journal; the unique
 * `sequence` index refuses a second entry claiming the same place.
 */
export async function ajouterEntreeJournal(
  base: BaseTalvor,
  utilisateur: PartieJournal,
  action: PartieJournal,
  cible: PartieJournal,
  details: PartieJournal,
): Promise<EntreeJournal> {
  const entree = entreeSuivante(await derniereEntreeJournal(base), utilisateur, action, cible, details);
  await base.journal.add(entree);
  return entree;
}

/**
 * Appends one entry in its own read-write transaction, which covers both the read of the last
 * entry and the write: appends fired together still form one chain.
 */
export function journaliser(
  utilisateur: PartieJournal,
  action: PartieJournal,
  cible: PartieJournal,
  details: PartieJournal,
): Promise<EntreeJournal> {
  return db.transaction('rw', db.journal, () => ajouterEntreeJournal(db, utilisateur, action, cible, details));
}
