// The page's one queue of pending conflicts, from packages and from Wi-Fi alike, for the dialog to
// show. Kept in memory only: closing the program forgets it, and nothing was changed for a conflict
// still pending.
import type { ConflitSync } from '../../core/store';
import { ajouterConflits, retirerPremier } from './file';

export interface FileConflitsPage {
  lire(): readonly ConflitSync[];
  abonner(ecouteur: () => void): () => void;
  ajouter(nouveaux: readonly ConflitSync[]): void;
  retirerPremier(): void;
  vider(): void;
}

export function creerFileConflits(): FileConflitsPage {
  let file: readonly ConflitSync[] = [];
  const ecouteurs = new Set<() => void>();
  const remplacer = (suivante: readonly ConflitSync[]) => {
    file = suivante;
    ecouteurs.forEach((e) => e());
  };
  return {
    lire: () => file,
    abonner: (e) => {
      ecouteurs.add(e);
      return () => ecouteurs.delete(e);
    },
    ajouter: (nouveaux) => {
      if (nouveaux.length > 0) remplacer(ajouterConflits(file, nouveaux));
    },
    retirerPremier: () => {
      if (file.length > 0) remplacer(retirerPremier(file));
    },
    vider: () => {
      if (file.length > 0) remplacer([]);
    },
  };
}

/** The queue of this page. */
export const fileConflits: FileConflitsPage = creerFileConflits();

export const conflitsEnAttente = (): readonly ConflitSync[] => fileConflits.lire();
export const ajouterConflitsEnAttente = (nouveaux: readonly ConflitSync[]): void => fileConflits.ajouter(nouveaux);
/** The first conflict is settled. */
export const retirerPremierConflit = (): void => fileConflits.retirerPremier();
/** "Reporter", or a back request: every pending conflict is dropped, no record changed. */
export const viderConflits = (): void => fileConflits.vider();
export const abonnerConflits = (rappel: () => void): (() => void) => fileConflits.abonner(rappel);
