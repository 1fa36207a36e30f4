// After the settings are stored, collaborators must receive them. The owner-side sharing relay
// registers here; while sharing is running it republishes its snapshot, otherwise it does nothing.
import type { Structure } from './structure';

export type Republication = (s: Structure) => void | Promise<void>;

const abonnes = new Set<Republication>();

/** Registers a republish step; returns the function that removes it. */
export function surRepublicationStructure(r: Republication): () => void {
  abonnes.add(r);
  return () => abonnes.delete(r);
}

/**
 * Runs every registered step. A failing step does not undo the stored settings: its error is
 * returned so the caller can tell the user, and the relay's next cycle publishes them anyway.
 */
export async function republierStructure(s: Structure): Promise<unknown[]> {
  const erreurs: unknown[] = [];
  for (const r of [...abonnes]) {
    try {
      await r(s);
    } catch (e) {
      erreurs.push(e);
    }
  }
  return erreurs;
}
