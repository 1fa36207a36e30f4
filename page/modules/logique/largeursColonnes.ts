// Widths of a list's data columns, from what they hold. A column is never given less than what tells
// its rows apart; texts that may wrap get two lines; what is left of the width goes to the columns
// whose texts are longest.

/** Width in pixels of a text on one line. */
export type Mesure = (texte: string) => number;

export interface ColonneAMesurer {
  /** Heading as shown, without the sort mark (room for it is always kept). */
  entete: string;
  /** Display text of every row. */
  valeurs: readonly string[];
  /**
   * "entier": on one line, whole (references, dates, amounts, telephone numbers); "nom": over two lines,
   * whole when it is not very long (the names that tell people apart); "texte": over two lines, at
   * least up to what tells it from the others; "badge": on one line, at least up to that.
   */
  sorte: 'entier' | 'nom' | 'texte' | 'badge';
  /** Room taken in a cell besides its text (a badge, the cell's padding). */
  marge: number;
  /** Width of a badge that goes on a line of its own above the text when the column is narrow. */
  badgeAuDessus?: number;
}

export interface BesoinColonne {
  /** Below this the column would hide what tells its rows apart, or cut a heading word. */
  minimum: number;
  /** The same while the heading carries the sort mark. */
  minimumTrie: number;
  /** Every text on one line. */
  naturel: number;
}

/** The sort mark's room: the heading's last word and " [Z-A]" (the wider mark) stay on one line. */
export const MARQUE_TRI = ' [Z-A]';
/** A name longer than this on its two lines may end in "…" past what tells it apart. */
const PLAFOND_DEUX_LIGNES = 240;
/** Beyond this a column holds its text over two lines rather than take the width of the others. */
const PLAFOND_NATUREL = 420;
const POINTS = '…';
const LETTRES_BADGE = 5;

/** Pieces a line may break after: a space or a hyphen. */
function morceaux(texte: string): string[] {
  return texte.match(/[^\s-]*(?:-+|\s+|$)/g)?.filter((m) => m !== '') ?? [texte];
}

/** Narrowest width that shows `texte` whole on at most two lines (breaking at spaces and hyphens). */
export function largeurDeuxLignes(texte: string, mesure: Mesure): number {
  const m = morceaux(texte.trim());
  let meilleure = mesure(texte.trim());
  for (let k = 1; k < m.length; k++) {
    const haut = mesure(m.slice(0, k).join('').trimEnd());
    const bas = mesure(m.slice(k).join('').trimEnd());
    meilleure = Math.min(meilleure, Math.max(haut, bas));
  }
  return meilleure;
}

/**
 * For each distinct text, its shortest beginning that no other text shares, carried to the end of its
 * word; a text that begins another one, or repeats, is needed whole.
 */
export function debutsDistinctifs(valeurs: readonly string[], motEntier = true, auMoins = 0): Map<string, string> {
  const distincts = [...new Set(valeurs)].sort();
  const commun = (a: string, b: string) => {
    let i = 0;
    while (i < a.length && i < b.length && a[i] === b[i]) i++;
    return i;
  };
  const resultat = new Map<string, string>();
  distincts.forEach((v, i) => {
    const n = Math.max(i > 0 ? commun(v, distincts[i - 1]) : 0, i + 1 < distincts.length ? commun(v, distincts[i + 1]) : 0);
    if (n >= v.length) {
      resultat.set(v, v);
      return;
    }
    if (!motEntier) {
      resultat.set(v, v.slice(0, Math.max(n + 1, auMoins)));
      return;
    }
    // Up to the end of the word that holds the first differing character (a space differs too).
    const reste = v.slice(n);
    const mot = Math.max(0, reste.search(/\S/));
    const fin = reste.slice(mot).search(/\s/);
    resultat.set(v, fin < 0 ? v : v.slice(0, n + mot + fin));
  });
  return resultat;
}

/** Minimum and natural width of one column; `mesureEntete` measures the heading's (bold) text. */
export function besoinColonne(c: ColonneAMesurer, mesure: Mesure, mesureEntete: Mesure): BesoinColonne {
  const motsEntete = c.entete.trim().split(/\s+/);
  const entete = Math.max(...motsEntete.map(mesureEntete));
  const enteteTrie = Math.max(entete, mesureEntete(motsEntete[motsEntete.length - 1] + MARQUE_TRI));
  let minimum = 0;
  let naturel = 0;
  if (c.sorte === 'entier') {
    for (const v of new Set(c.valeurs)) naturel = Math.max(naturel, mesure(v));
    minimum = naturel;
  } else {
    // A badge shows at least its first letters, as "Progr…", rather than its whole first word.
    const debuts = c.sorte === 'badge' ? debutsDistinctifs(c.valeurs, false, LETTRES_BADGE) : debutsDistinctifs(c.valeurs);
    const points = mesure(POINTS);
    const deuxLignes = c.sorte !== 'badge';
    for (const [v, debut] of debuts) {
      const une = mesure(v);
      naturel = Math.max(naturel, une);
      if (une <= minimum) continue;
      const entier = deuxLignes ? largeurDeuxLignes(v, mesure) : une;
      const distinctif = debut === v ? entier : (deuxLignes ? largeurDeuxLignes(debut, mesure) : mesure(debut)) + points;
      minimum = Math.max(minimum, distinctif, c.sorte === 'nom' ? Math.min(entier, PLAFOND_DEUX_LIGNES) : 0);
    }
    naturel = Math.min(naturel, PLAFOND_NATUREL);
  }
  const contenu = Math.max(minimum, c.badgeAuDessus ?? 0);
  const min = Math.ceil(Math.max(contenu, entete) + c.marge);
  const minTrie = Math.ceil(Math.max(contenu, enteteTrie) + c.marge);
  return { minimum: min, minimumTrie: minTrie, naturel: Math.max(minTrie, Math.ceil(naturel + c.marge)) };
}

/**
 * Widths of the columns in `disponible` pixels: the natural widths when they fit (the rest shared in
 * proportion), else the minimums plus the room left shared by what each still lacks, else the
 * minimums (the table is then wider than its frame and scrolls sideways).
 */
export function repartirLargeurs(tous: readonly BesoinColonne[], disponible: number, trie = -1): number[] {
  const besoins = tous.map((b, i) => (i === trie ? { ...b, minimum: b.minimumTrie } : b));
  const somme = (f: (b: BesoinColonne) => number) => besoins.reduce((s, b) => s + f(b), 0);
  const minimums = somme((b) => b.minimum);
  const naturels = somme((b) => b.naturel);
  if (disponible >= naturels && naturels > 0) {
    return besoins.map((b) => Math.floor(b.naturel + ((disponible - naturels) * b.naturel) / naturels));
  }
  if (disponible > minimums && naturels > minimums) {
    const reste = disponible - minimums;
    return besoins.map((b) => Math.floor(b.minimum + (reste * (b.naturel - b.minimum)) / (naturels - minimums)));
  }
  return besoins.map((b) => b.minimum);
}

/**
 * Width of texts from the width of each character, measured once per font: fast enough for every
 * record of a module; kerning is left out, so a little room is added per text.
 */
export function mesureParCaracteres(mesurerCaractere: (c: string) => number): Mesure {
  // Indexed by UTF-16 code unit: a text's width is a plain sum, fast over thousands of records.
  const largeurs = new Float64Array(0x10000).fill(-1);
  return (texte) => {
    let l = 0;
    for (let i = 0; i < texte.length; i++) {
      const code = texte.charCodeAt(i);
      let w = largeurs[code];
      if (w < 0) {
        w = mesurerCaractere(texte[i]);
        largeurs[code] = w;
      }
      l += w;
    }
    return texte === '' ? 0 : l + 2;
  };
}

/** Narrowest horizontal padding a cell is given when its columns lack room. */
export const PADDING_SERRE = 4;

/**
 * When the columns' minimums (with `paddings`, each cell's side padding in pixels) exceed
 * `disponible`, the highest padding that lets them fit: space between columns gives way before any
 * text does. Null when they fit as they are; `PADDING_SERRE` when even that is not enough.
 */
export function plafondPadding(tous: readonly BesoinColonne[], paddings: readonly number[], disponible: number, trie = -1): number | null {
  const minimums = tous.map((b, i) => (i === trie ? b.minimumTrie : b.minimum));
  const avec = (plafond: number) => minimums.reduce((s, m, i) => s + m - 2 * Math.max(0, paddings[i] - plafond), 0);
  const haut = Math.max(0, ...paddings);
  if (avec(haut) <= disponible) return null;
  for (let plafond = haut - 1; plafond > PADDING_SERRE; plafond--) if (avec(plafond) <= disponible) return plafond;
  return Math.min(haut, PADDING_SERRE);
}

/** The same needs with each column's padding brought down to `plafond`. */
export function besoinsSousPlafond(tous: readonly BesoinColonne[], paddings: readonly number[], plafond: number | null): BesoinColonne[] {
  if (plafond === null) return [...tous];
  return tous.map((b, i) => {
    const retrait = 2 * Math.max(0, paddings[i] - plafond);
    return { minimum: b.minimum - retrait, minimumTrie: b.minimumTrie - retrait, naturel: b.naturel - retrait };
  });
}
