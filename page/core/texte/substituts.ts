// Lone UTF-16 surrogates: a string may hold half of a pair (a cut emoji, a hostile file), which no
// UTF-8 encoder can write. JSON.stringify then escapes it, and strict readers such as the sharing
// server's refuse the whole text, so one such value would stop every later exchange. Whatever comes
// in from another device is repaired on arrival: each lone half becomes U+FFFD, as a UTF-8 decoder
// would show it, and whole pairs (emoji and the like) are kept.

const CARACTERE_REMPLACEMENT = '\uFFFD';
// A whole pair, or a lone half. Written without look-behind, which older phone browsers lack.
const PAIRE_OU_SUBSTITUT = /[\uD800-\uDBFF][\uDC00-\uDFFF]|[\uD800-\uDFFF]/g;
const SUBSTITUT = /[\uD800-\uDFFF]/;

/** Whether the text holds a half of a surrogate pair standing alone. */
export function contientSubstitutIsole(texte: string): boolean {
  return reparerTexte(texte) !== texte;
}

/** The text with each lone surrogate replaced by U+FFFD; the same string when there is none. */
export function reparerTexte(texte: string): string {
  if (!SUBSTITUT.test(texte)) return texte;
  return texte.replace(PAIRE_OU_SUBSTITUT, (m) => (m.length === 2 ? m : CARACTERE_REMPLACEMENT));
}

function estObjetSimple(v: unknown): v is Record<string, unknown> {
  if (typeof v !== 'object' || v === null || Array.isArray(v)) return false;
  const proto = Object.getPrototypeOf(v);
  return proto === Object.prototype || proto === null;
}

/**
 * A JSON-like value (record, list of records, snapshot…) with every string repaired, member names
 * included; members keep their order. Returns the very same value when nothing needed repair, so
 * that a caller can tell (`!==`) and large clean values are not copied. Other values (numbers,
 * booleans, class instances) are returned as they are. When two member names become equal once
 * repaired, the later member wins, as in a JSON text that repeats a name.
 */
export function reparerSubstituts<T>(valeur: T): T {
  return reparer(valeur) as T;
}

function reparer(valeur: unknown): unknown {
  if (typeof valeur === 'string') return reparerTexte(valeur);
  if (Array.isArray(valeur)) {
    let copie: unknown[] | null = null;
    for (let i = 0; i < valeur.length; i++) {
      const r = reparer(valeur[i]);
      if (r !== valeur[i] && copie === null) copie = valeur.slice();
      if (copie !== null) copie[i] = r;
    }
    return copie ?? valeur;
  }
  if (!estObjetSimple(valeur)) return valeur;
  let change = false;
  const membres: Array<[string, unknown]> = [];
  for (const [cle, v] of Object.entries(valeur)) {
    const c = reparerTexte(cle);
    const r = reparer(v);
    if (c !== cle || r !== v) change = true;
    membres.push([c, r]);
  }
  if (!change) return valeur;
  // Defined, not assigned, so that a "__proto__" name stays a plain member.
  const copie = Object.create(Object.getPrototypeOf(valeur) as object | null) as Record<string, unknown>;
  for (const [cle, v] of membres) Object.defineProperty(copie, cle, { value: v, enumerable: true, writable: true, configurable: true });
  return copie;
}
