// From the text's bytes to the interleaved codewords placed in the symbol.
import { codewordsCorrection } from './reedSolomon';
import type { VersionQr } from './versions';

/** Extended Channel Interpretation number of UTF-8. */
const ECI_UTF8 = 26;

/**
 * Byte-mode segment, terminator, padding to a byte boundary, then the pad bytes 236 and 17 in turn.
 * With `designateurUtf8` the segment is preceded by the UTF-8 designator: without it readers guess
 * the character set of bytes above 127, and some take accented French for Japanese.
 */
export function codewordsDonnees(octets: Uint8Array, v: VersionQr, designateurUtf8 = false): Uint8Array {
  const capaciteBits = v.codewordsDonnees * 8;
  const bits: number[] = [];
  const ajouter = (valeur: number, longueur: number) => {
    for (let i = longueur - 1; i >= 0; i--) bits.push((valeur >>> i) & 1);
  };
  if (designateurUtf8) {
    ajouter(0b0111, 4);
    ajouter(ECI_UTF8, 8);
  }
  ajouter(0b0100, 4);
  ajouter(octets.length, 8);
  for (const o of octets) ajouter(o, 8);
  if (bits.length > capaciteBits) throw new RangeError('Texte trop long pour cette version.');
  for (let i = 0; i < 4 && bits.length < capaciteBits; i++) bits.push(0);
  while (bits.length % 8 !== 0) bits.push(0);

  const resultat = new Uint8Array(v.codewordsDonnees);
  let n = 0;
  for (; n < bits.length / 8; n++) {
    let octet = 0;
    for (let b = 0; b < 8; b++) octet = (octet << 1) | bits[n * 8 + b];
    resultat[n] = octet;
  }
  for (let bourrage = 0; n < resultat.length; n++, bourrage++) resultat[n] = bourrage % 2 === 0 ? 236 : 17;
  return resultat;
}

/** Splits the data into the version's equal blocks, adds each block's correction, interleaves. */
export function codewordsEntrelaces(donnees: Uint8Array, v: VersionQr): Uint8Array {
  const longueurBloc = v.codewordsDonnees / v.blocs;
  const blocs: Uint8Array[] = [];
  for (let b = 0; b < v.blocs; b++) blocs.push(donnees.subarray(b * longueurBloc, (b + 1) * longueurBloc));
  const corrections = blocs.map((bloc) => codewordsCorrection(bloc, v.correctionParBloc));

  const resultat: number[] = [];
  for (let i = 0; i < longueurBloc; i++) for (const bloc of blocs) resultat.push(bloc[i]);
  for (let i = 0; i < v.correctionParBloc; i++) for (const c of corrections) resultat.push(c[i]);
  return Uint8Array.from(resultat);
}
