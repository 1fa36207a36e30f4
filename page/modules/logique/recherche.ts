import { type Fiche, texteValeur } from './types';

export const FILTRE_TOUS = 'TOUS';

/** Canonical decomposition, combining marks removed, lower case, trimmed: "Église" and "eglise" meet. */
export function normaliserRecherche(texte: string): string {
  return texte.normalize('NFD').replace(/\p{M}/gu, '').toLowerCase().trim();
}

// The searchable text of a record is built once per loaded record object (records are replaced, never
// mutated, on reload), so a keystroke costs one substring test per record.
const textesIndexes = new WeakMap<object, string>();

export function texteRecherchable(fiche: Record<string, unknown>): string {
  let t = textesIndexes.get(fiche);
  if (t === undefined) {
    t = normaliserRecherche(Object.values(fiche).map(texteValeur).join(' '));
    textesIndexes.set(fiche, t);
  }
  return t;
}

/** Records matching the status filter and the search, in their given order. */
export function filtrerFiches<F extends Fiche>(fiches: readonly F[], recherche: string, filtreStatut: string): F[] {
  const cherche = normaliserRecherche(recherche);
  const tous = !filtreStatut || filtreStatut === FILTRE_TOUS;
  if (!cherche && tous) return fiches.slice();
  return fiches.filter(
    (f) => (tous || texteValeur(f.statut) === filtreStatut) && (!cherche || texteRecherchable(f).includes(cherche)),
  );
}
