// Folding accents away, for comparisons and names that must not depend on them.

/** The text in canonical decomposition without its combining marks ("Église" → "Eglise"); case kept. */
export function retirerAccents(texte: string): string {
  return texte.normalize('NFD').replace(/\p{M}/gu, '');
}
