// Operation ids of the collaborators' changes this device has already taken from the sharing
// server. The server may hand a drain over again (its confirmation lost in a restart): a change
// taken once is never written or journalled a second time, even if a later one touched the record.
import { db } from '../db';

export const CLE_OPERATIONS_RECUES = 'operations_wifi_recues';
/** As many as the server remembers itself. */
export const FENETRE_OPERATIONS_RECUES = 1000;

export async function lireOperationsRecues(): Promise<Set<string>> {
  const ligne = await db.meta.get(CLE_OPERATIONS_RECUES);
  return new Set(Array.isArray(ligne?.valeur) ? (ligne.valeur as unknown[]).filter((v): v is string => typeof v === 'string') : []);
}

/** Adds `ops` at the end of the stored window, the oldest falling out. */
export async function ajouterOperationsRecues(ops: readonly string[]): Promise<void> {
  if (ops.length === 0) return;
  await db.transaction('rw', db.meta, async () => {
    const liste = [...(await lireOperationsRecues()), ...ops.filter((o) => o !== '')];
    await db.meta.put({ cle: CLE_OPERATIONS_RECUES, valeur: [...new Set(liste)].slice(-FENETRE_OPERATIONS_RECUES) });
  });
}
