// Arithmetic in GF(256) reduced by x⁸ + x⁴ + x³ + x² + 1 (285), generator 2, as QR codes use it.

const POLYNOME_REDUCTION = 0x11d;

/** 2^i; 512 entries, the second half repeating the first, so that a sum of two logarithms needs no reduction. */
export const EXPOSANTS = new Uint8Array(512);
/** log₂ of 1..255 (entry 0 is unused). */
export const LOGARITHMES = new Uint8Array(256);

let x = 1;
for (let i = 0; i < 255; i++) {
  EXPOSANTS[i] = x;
  LOGARITHMES[x] = i;
  x <<= 1;
  if (x & 0x100) x ^= POLYNOME_REDUCTION;
}
for (let i = 255; i < 512; i++) EXPOSANTS[i] = EXPOSANTS[i - 255];

export function multiplier(a: number, b: number): number {
  if (a === 0 || b === 0) return 0;
  return EXPOSANTS[LOGARITHMES[a] + LOGARITHMES[b]];
}
