// Records as the phone takes them from the network or its own waiting list. Screens show field
// values as text; a value that is not text, a number, a boolean or null (an object such as
// {"toString":0}, a list) cannot be shown safely, so it is turned into its JSON text here, once.

const ECARTEES = new Set(['__proto__', 'constructor', 'prototype']);

function valeurPropre(v: unknown): unknown {
  if (v === null || typeof v === 'string' || typeof v === 'boolean') return v;
  if (typeof v === 'number') return Number.isFinite(v) ? v : null;
  try {
    return JSON.stringify(v) ?? null;
  } catch {
    return null;
  }
}

/** A copy of the record whose every value is a primitive; keys that could reach an object's
 *  prototype are left out. */
export function nettoyerFiche(brut: Record<string, unknown>): Record<string, unknown> {
  const propre: Record<string, unknown> = {};
  for (const [cle, v] of Object.entries(brut)) if (!ECARTEES.has(cle)) propre[cle] = valeurPropre(v);
  return propre;
}
