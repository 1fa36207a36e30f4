import { texteValeur } from './types';
import type { Fiche } from '../../core/store/fiche';
import { retirerAccents } from '../../core/texte/accents';

export const FILTRE_TOUS = 'TOUS';

/** Canonical decomposition, combining marks removed, lower case, trimmed: "Église" and "eglise" meet. */
export function normaliserRecherche(texte: string): string {
  return retirerAccents(texte).toLowerCase().trim();
}

// The searchable text of a record is built once per loaded record object (records are replaced, never
// mutated, on reload), so a keystroke costs one substring test per record.
const textesIndexes = new WeakMap<object, string>();

const NON_ASCII = /[^\x00-\x7f]/;

export function texteRecherchable(fiche: Record<string, unknown>): string {
  let t = textesIndexes.get(fiche);
  if (t === undefined) {
    const brut = Object.values(fiche).map(texteValeur).join(' ');
    // Plain ASCII has nothing to decompose: lower case is enough, and much cheaper.
    t = NON_ASCII.test(brut) ? normaliserRecherche(brut) : brut.toLowerCase().trim();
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

/**
 * Filtering while the user types: results are remembered per search for the same list and status filter,
 * and a new search only scans the smallest remembered result whose search it contains (a record holding
 * "bern" holds "ber"), so typing on and erasing both stay cheap on long lists.
 */
export class FiltreIncremental<F extends Fiche> {
  private source: readonly F[] | null = null;
  private statut = '';
  private resultats = new Map<string, readonly F[]>();

  /** The matching records; with no search and no filter, the given list itself (nothing copied). */
  filtrer(fiches: readonly F[], recherche: string, filtreStatut: string): readonly F[] {
    if (fiches !== this.source || filtreStatut !== this.statut) {
      this.source = fiches;
      this.statut = filtreStatut;
      this.resultats.clear();
    }
    const cherche = normaliserRecherche(recherche);
    if (!cherche && (!filtreStatut || filtreStatut === FILTRE_TOUS)) return fiches;
    const connu = this.resultats.get(cherche);
    if (connu) return connu;
    let base: readonly F[] | null = null;
    for (const [q, r] of this.resultats) {
      if (q !== '' && cherche.includes(q) && (!base || r.length < base.length)) base = r;
    }
    const resultat = base
      ? base.filter((f) => texteRecherchable(f).includes(cherche))
      : filtrerFiches(fiches, cherche, filtreStatut);
    if (this.resultats.size >= 64) this.resultats.clear();
    this.resultats.set(cherche, resultat);
    return resultat;
  }
}

/** Builds the searchable texts in small slices while the page is idle, so the first keystroke finds them ready. */
export function preparerRecherche(fiches: readonly Fiche[]): () => void {
  let i = 0;
  let arret = false;
  const tranche = () => {
    if (arret) return;
    const fin = Math.min(fiches.length, i + 500);
    for (; i < fin; i++) texteRecherchable(fiches[i]);
    if (i < fiches.length) setTimeout(tranche, 0);
  };
  setTimeout(tranche, 0);
  return () => {
    arret = true;
  };
}
