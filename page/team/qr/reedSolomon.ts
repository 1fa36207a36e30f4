// Reed–Solomon error-correction codewords of one block.
import { EXPOSANTS, multiplier } from './galois';

/**
 * Coefficients of (x − 2⁰)(x − 2¹)…(x − 2ⁿ⁻¹), highest degree first, without the leading 1:
 * n coefficients.
 */
export function polynomeGenerateur(degre: number): Uint8Array {
  // Built with the leading 1 in front, then dropped.
  let p = [1];
  for (let i = 0; i < degre; i++) {
    const suivant = new Array<number>(p.length + 1).fill(0);
    for (let j = 0; j < p.length; j++) {
      suivant[j] ^= p[j];
      suivant[j + 1] ^= multiplier(p[j], EXPOSANTS[i]);
    }
    p = suivant;
  }
  return Uint8Array.from(p.slice(1));
}

/** The remainder of data · xⁿ divided by the generator of degree n: the block's n correction codewords. */
export function codewordsCorrection(donnees: Uint8Array, degre: number): Uint8Array {
  const generateur = polynomeGenerateur(degre);
  const reste = new Uint8Array(degre);
  for (const octet of donnees) {
    const facteur = octet ^ reste[0];
    reste.copyWithin(0, 1);
    reste[degre - 1] = 0;
    for (let j = 0; j < degre; j++) reste[j] ^= multiplier(generateur[j], facteur);
  }
  return reste;
}
