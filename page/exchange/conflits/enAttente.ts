// The page's one queue of pending conflicts, from packages and from Wi-Fi alike. Kept in memory
// only: closing the program forgets it, and nothing was changed for a conflict still pending.
import type { ConflitSync } from '../../core/store';
import { ajouterConflits, retirerPremier } from './file';

let file: readonly ConflitSync[] = [];
const abonnes = new Set<() => void>();

function remplacer(nouvelle: readonly ConflitSync[]): void {
  file = nouvelle;
  abonnes.forEach((a) => a());
}

export const conflitsEnAttente = (): readonly ConflitSync[] => file;

export function ajouterConflitsEnAttente(nouveaux: readonly ConflitSync[]): void {
  if (nouveaux.length > 0) remplacer(ajouterConflits(file, nouveaux));
}

/** The first conflict is settled. */
export function retirerPremierConflit(): void {
  if (file.length > 0) remplacer(retirerPremier(file));
}

/** "Reporter", or a back request: every pending conflict is dropped, no record changed. */
export function viderConflits(): void {
  if (file.length > 0) remplacer([]);
}

export function abonnerConflits(rappel: () => void): () => void {
  abonnes.add(rappel);
  return () => abonnes.delete(rappel);
}
