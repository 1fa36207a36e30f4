import { nombreOuZero, type SensTri } from '../../core/catalogue';
import { type ChampVue, texteValeur } from './types';
import type { Fiche } from '../../core/store/fiche';

export type GenreTri = 'nombre' | 'date' | 'texte';

const collateur = new Intl.Collator('fr');

/** "JJ/MM/AAAA" becomes "AAAA-MM-JJ" so that dates order as text; other texts stay as they are. */
export function cleDate(v: unknown): string {
  const t = texteValeur(v);
  const m = /^(\d{2})\/(\d{2})\/(\d{4})$/.exec(t.trim());
  return m ? `${m[3]}-${m[2]}-${m[1]}` : t;
}

export function genreTri(champ: ChampVue | undefined, estMonetaire: boolean): GenreTri {
  if (!champ) return 'texte';
  if (estMonetaire || champ.type === 'entier') return 'nombre';
  if (champ.type === 'date') return 'date';
  return 'texte';
}

type CleTri = number | string;

function cleTri(v: unknown, genre: GenreTri): CleTri {
  return genre === 'nombre' ? nombreOuZero(v) : genre === 'date' ? cleDate(v) : texteValeur(v);
}

function comparerCles(a: CleTri, b: CleTri, genre: GenreTri): number {
  if (genre === 'nombre') return (a as number) - (b as number);
  if (genre === 'date') return a < b ? -1 : a > b ? 1 : 0;
  return collateur.compare(a as string, b as string);
}

/** Order of two values of one column: numbers as numbers, dates by calendar, other texts in French order. */
export function comparerValeurs(a: unknown, b: unknown, genre: GenreTri): number {
  return comparerCles(cleTri(a, genre), cleTri(b, genre), genre);
}

interface Decoree<F> {
  f: F;
  i: number;
  k: CleTri;
}

function decorerEtTrier<F extends Fiche>(fiches: readonly F[], cle: string, genre: GenreTri, signe: number): Decoree<F>[] {
  // Keys are computed once per record rather than once per comparison.
  const decorees = fiches.map((f, i) => ({ f, i, k: cleTri(f[cle], genre) }));
  decorees.sort((a, b) => comparerCles(a.k, b.k, genre) * signe || a.i - b.i);
  return decorees;
}

/** Stable sort by one column: ties keep the given order (latest change first), "desc" reverses the rest. */
export function trierFiches<F extends Fiche>(fiches: readonly F[], cle: string, genre: GenreTri, sens: SensTri): F[] {
  return decorerEtTrier(fiches, cle, genre, sens === 'desc' ? -1 : 1).map((x) => x.f);
}

/** The descending stable order from the ascending one: groups of equal keys reversed, each group kept in order. */
function inverserGroupes<F>(asc: readonly Decoree<F>[], genre: GenreTri): F[] {
  const resultat: F[] = [];
  let fin = asc.length;
  while (fin > 0) {
    let debut = fin - 1;
    while (debut > 0 && comparerCles(asc[debut - 1].k, asc[fin - 1].k, genre) === 0) debut--;
    for (let j = debut; j < fin; j++) resultat.push(asc[j].f);
    fin = debut;
  }
  return resultat;
}

interface OrdreColonne<F> {
  ordre: F[];
  /** Position in `ordre` of each record, by its index in the list. */
  rang: Int32Array | null;
}

// Orders already computed for a list, by column and direction: toggling the direction or coming back to a
// column costs nothing, and a narrowed list is ordered from them. Forgotten with the list.
const ordresConnus = new WeakMap<readonly Fiche[], Map<string, OrdreColonne<Fiche>>>();
const ascendantsConnus = new WeakMap<readonly Fiche[], Map<string, Decoree<Fiche>[]>>();
const indexDesListes = new WeakMap<readonly Fiche[], Map<Fiche, number>>();

function memoire<V>(carte: WeakMap<readonly Fiche[], Map<string, V>>, fiches: readonly Fiche[]): Map<string, V> {
  let m = carte.get(fiches);
  if (!m) carte.set(fiches, (m = new Map()));
  return m;
}

function ordreMemorise<F extends Fiche>(fiches: readonly F[], cle: string, genre: GenreTri, sens: SensTri): OrdreColonne<F> {
  const parColonne = memoire(ordresConnus, fiches);
  const cleMemoire = `${genre}|${cle}|${sens}`;
  let o = parColonne.get(cleMemoire) as OrdreColonne<F> | undefined;
  if (!o) {
    const ascendants = memoire(ascendantsConnus, fiches);
    let asc = ascendants.get(`${genre}|${cle}`) as Decoree<F>[] | undefined;
    if (!asc) {
      asc = decorerEtTrier(fiches, cle, genre, 1);
      ascendants.set(`${genre}|${cle}`, asc as Decoree<Fiche>[]);
    }
    o = { ordre: sens === 'desc' ? inverserGroupes(asc, genre) : asc.map((x) => x.f), rang: null };
    parColonne.set(cleMemoire, o as OrdreColonne<Fiche>);
  }
  return o;
}

/** `trierFiches`, remembering each column's order for the given list. */
export function trierAvecMemoire<F extends Fiche>(fiches: readonly F[], cle: string, genre: GenreTri, sens: SensTri): F[] {
  return ordreMemorise(fiches, cle, genre, sens).ordre;
}

/**
 * `trierFiches` of `sousEnsemble`, records of `fiches` in the same relative order (a filtered list), taken
 * from the order remembered for the whole list: a stable order restricted to some records is their stable
 * order. A large part is picked out of the whole order; a small one is sorted by remembered positions.
 */
export function trierSousEnsemble<F extends Fiche>(
  fiches: readonly F[],
  sousEnsemble: readonly F[],
  cle: string,
  genre: GenreTri,
  sens: SensTri,
): readonly F[] {
  const o = ordreMemorise(fiches, cle, genre, sens);
  if (sousEnsemble.length === fiches.length) return o.ordre;
  if (sousEnsemble.length * 8 > fiches.length) {
    const membres = new Set<F>(sousEnsemble);
    return o.ordre.filter((f) => membres.has(f));
  }
  let index = indexDesListes.get(fiches) as Map<F, number> | undefined;
  if (!index) {
    index = new Map(fiches.map((f, i) => [f, i]));
    indexDesListes.set(fiches, index as Map<Fiche, number>);
  }
  if (!o.rang) {
    const rang = new Int32Array(fiches.length);
    o.ordre.forEach((f, r) => (rang[index.get(f)!] = r));
    o.rang = rang;
  }
  const rang = o.rang;
  const positions = Int32Array.from(sousEnsemble, (f) => rang[index.get(f)!]).sort();
  return Array.from(positions, (p) => o.ordre[p]);
}

/** Loaded records are shown latest change first. */
export function ordonnerParModification<F extends Fiche>(fiches: readonly F[]): F[] {
  return fiches.slice().sort((a, b) => {
    const x = texteValeur(a.modifie_le);
    const y = texteValeur(b.modifie_le);
    return x < y ? 1 : x > y ? -1 : 0;
  });
}
