// Appending to the journal chain.
import { maintenantIso, nouvelUuid } from '../aleatoire';
import { db, type BaseTalvor } from '../db';
import { EMPREINTE_INITIALE, type EntreeJournal } from './entree';
import { sha256HexSync, texteEmpreinte } from './empreinte';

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
  const hash_precedent = derniere?.hash_courant ?? EMPREINTE_INITIALE;
  const champs = {
    hash_precedent,
    horodatage: maintenantIso(),
    utilisateur,
    action,
    cible,
    details,
  };
  const entree = {
    id: nouvelUuid(),
    ...champs,
    hash_courant: sha256HexSync(texteEmpreinte(champs)),
    sequence: (derniere?.sequence ?? 0) + 1,
  } as EntreeJournal;
  return entree;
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
