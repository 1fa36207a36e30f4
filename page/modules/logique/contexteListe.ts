import type { SensTri } from '../../core/catalogue';

/** What the list of one module remembers while the page lives: search, filter, sort and scroll. */
export interface ContexteListe {
  recherche: string;
  filtreStatut: string;
  triColonne: string;
  triSens: SensTri;
  scrollY: number;
}

// Kept in memory only: a reload starts every module afresh.
const contextes = new Map<string, ContexteListe>();

export function lireContexteListe(moduleId: string): ContexteListe | undefined {
  const c = contextes.get(moduleId);
  return c ? { ...c } : undefined;
}

export function enregistrerContexteListe(moduleId: string, contexte: ContexteListe): void {
  contextes.set(moduleId, { ...contexte });
}
