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

/** How decorated keys compare: texts are replaced by their rank in French order, a number. */
const genreDesCles = (genre: GenreTri): GenreTri => (genre === 'texte' ? 'nombre' : genre);

/**
 * Each distinct text replaced by its rank in French order (equal in that order, equal rank): a column
 * repeats its values, and a collation costs far more than comparing two numbers.
 */
function rangsTextes(textes: readonly string[]): number[] {
  const distincts = [...new Set(textes)].sort(collateur.compare);
  const rang = new Map<string, number>();
  let r = 0;
  distincts.forEach((t, i) => {
    if (i > 0 && collateur.compare(distincts[i - 1], t) !== 0) r++;
    rang.set(t, r);
  });
  return textes.map((t) => rang.get(t)!);
}

function decorerEtTrier<F extends Fiche>(fiches: readonly F[], cle: string, genre: GenreTri, signe: number): Decoree<F>[] {
  // Keys are computed once per record rather than once per comparison.
  const cles = fiches.map((f) => cleTri(f[cle], genre));
  const k = genre === 'texte' ? rangsTextes(cles as string[]) : cles;
  const decorees = fiches.map((f, i) => ({ f, i, k: k[i] }));
  const g = genreDesCles(genre);
  decorees.sort((a, b) => comparerCles(a.k, b.k, g) * signe || a.i - b.i);
  return decorees;
}

/** Stable sort by one column: ties keep the given order (latest change first), "desc" reverses the rest. */
export function trierFiches<F extends Fiche>(fiches: readonly F[], cle: string, genre: GenreTri, sens: SensTri): F[] {
  return decorerEtTrier(fiches, cle, genre, sens === 'desc' ? -1 : 1).map((x) => x.f);
}

/** An ascending order, and for each place whether its key equals the previous place's. */
interface Ascendant<F> {
  ordre: F[];
  egalPrecedent: Uint8Array;
}

function ascendant<F extends Fiche>(fiches: readonly F[], cle: string, genre: GenreTri): Ascendant<F> {
  const asc = decorerEtTrier(fiches, cle, genre, 1);
  const g = genreDesCles(genre);
  const egalPrecedent = new Uint8Array(asc.length);
  for (let j = 1; j < asc.length; j++) egalPrecedent[j] = comparerCles(asc[j - 1].k, asc[j].k, g) === 0 ? 1 : 0;
  return { ordre: asc.map((x) => x.f), egalPrecedent };
}

/** The descending stable order from the ascending one: groups of equal keys reversed, each group kept in order. */
function inverserGroupes<F>({ ordre, egalPrecedent }: Ascendant<F>): F[] {
  const resultat: F[] = [];
  let fin = ordre.length;
  while (fin > 0) {
    let debut = fin - 1;
    while (debut > 0 && egalPrecedent[debut] === 1) debut--;
    for (let j = debut; j < fin; j++) resultat.push(ordre[j]);
    fin = debut;
  }
  return resultat;
}

// Orders already computed for a list, by column (ascending) and for descending ones: toggling the
// direction or coming back to a column costs nothing. Forgotten with the list.
const ascendantsConnus = new WeakMap<readonly Fiche[], Map<string, Ascendant<Fiche>>>();
const descendantsConnus = new WeakMap<readonly Fiche[], Map<string, Fiche[]>>();

function memoire<V>(carte: WeakMap<readonly Fiche[], Map<string, V>>, fiches: readonly Fiche[]): Map<string, V> {
  let m = carte.get(fiches);
  if (!m) carte.set(fiches, (m = new Map()));
  return m;
}

function ascendantMemorise<F extends Fiche>(fiches: readonly F[], cle: string, genre: GenreTri): Ascendant<F> {
  const connus = memoire(ascendantsConnus, fiches);
  let asc = connus.get(`${genre}|${cle}`) as Ascendant<F> | undefined;
  if (!asc) {
    asc = ascendant(fiches, cle, genre);
    connus.set(`${genre}|${cle}`, asc as Ascendant<Fiche>);
  }
  return asc;
}

/** `trierFiches`, remembering each column's order for the given list. */
export function trierAvecMemoire<F extends Fiche>(fiches: readonly F[], cle: string, genre: GenreTri, sens: SensTri): readonly F[] {
  const asc = ascendantMemorise(fiches, cle, genre);
  if (sens !== 'desc') return asc.ordre;
  const connus = memoire(descendantsConnus, fiches);
  let desc = connus.get(`${genre}|${cle}`) as F[] | undefined;
  if (!desc) {
    desc = inverserGroupes(asc);
    connus.set(`${genre}|${cle}`, desc);
  }
  return desc;
}

/**
 * Computes, a column at a time while the page is idle, the orders a press on a heading will ask for, so
 * that the first sort of a long list finds its order ready. Returns the function that stops it.
 */
export function preparerTris<F extends Fiche>(fiches: readonly F[], colonnes: readonly { cle: string; genre: GenreTri }[]): () => void {
  let i = 0;
  let arret = false;
  const suivante = () => {
    if (arret || i >= colonnes.length) return;
    const { cle, genre } = colonnes[i++];
    ascendantMemorise(fiches, cle, genre);
    setTimeout(suivante, 0);
  };
  setTimeout(suivante, 0);
  return () => {
    arret = true;
  };
}

/** Loaded records are shown latest change first. */
export function ordonnerParModification<F extends Fiche>(fiches: readonly F[]): F[] {
  return fiches.slice().sort((a, b) => {
    const x = texteValeur(a.modifie_le);
    const y = texteValeur(b.modifie_le);
    return x < y ? 1 : x > y ? -1 : 0;
  });
}
