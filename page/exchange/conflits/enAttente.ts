// The page's one queue of pending conflicts (packages and Wi-Fi), in memory, for the dialog to show.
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
    retirerPremier: () => remplacer(retirerPremier(file)),
    vider: () => remplacer([]),
  };
}

/** The queue of this page. */
export const fileConflits: FileConflitsPage = creerFileConflits();
