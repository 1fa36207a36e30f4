// Known answers for the parts of a symbol a reader cannot check one by one.
import { describe, expect, it } from 'vitest';
import { codewordsDonnees, codewordsEntrelaces } from './codewords';
import { EXPOSANTS, LOGARITHMES, multiplier } from './galois';
import { estSombre, type MatriceQr } from './matrice';
import { matriceQr } from './qrCode';
import { codewordsCorrection } from './reedSolomon';
import { MOT_FORMAT, MOTS_VERSION, VERSIONS } from './versions';

/** Remainder of `donnees` · 2^(degree of the generator) divided by the generator, over GF(2). */
function bch(donnees: number, generateur: number): number {
  const degre = 31 - Math.clz32(generateur);
  let reste = donnees << degre;
  for (let i = 31 - Math.clz32(reste); i >= degre; i--) if ((reste >>> i) & 1) reste ^= generateur << (i - degre);
  return (donnees << degre) | reste;
}

function matrice(texte: string): MatriceQr {
  const r = matriceQr(texte);
  if (!r.ok) throw new Error(r.message);
  return r.matrice;
}

function lireBits(positions: Array<[number, number]>, m: MatriceQr): number {
  return positions.reduce((mot, [ligne, colonne], i) => mot | ((estSombre(m, ligne, colonne) ? 1 : 0) << i), 0);
}

describe('format and version words', () => {
  it('the format word is level L (01), mask 0, BCH(15,5)-coded and masked with 101010000010010', () => {
    expect(bch(0b01000, 0b10100110111) ^ 0b101010000010010).toBe(MOT_FORMAT);
    expect(MOT_FORMAT).toBe(30660);
  });

  it.each([7, 8])('the version word of version %i is its number BCH(18,6)-coded', (v) => {
    expect(MOTS_VERSION[v]).toBe(bch(v, 0b1111100100101));
  });

  it.each([1, 8])('both copies of the format word read back in version %i', (numero) => {
    const v = VERSIONS[numero - 1];
    const m = matrice('x'.repeat(numero === 1 ? 1 : 190));
    const c = v.cote;
    const premiere: Array<[number, number]> = [];
    const seconde: Array<[number, number]> = [];
    // Bits 0–7 run down column 8 (skipping the timing row) and right-to-left along row 8 on the right.
    for (let i = 0; i < 15; i++) {
      premiere.push(i < 8 ? [i < 6 ? i : i + 1, 8] : [c - 15 + i, 8]);
      seconde.push(i < 8 ? [8, c - 1 - i] : [8, i === 8 ? 7 : 14 - i]);
    }
    expect(lireBits(premiere, m)).toBe(30660);
    expect(lireBits(seconde, m)).toBe(30660);
    expect(estSombre(m, c - 8, 8)).toBe(true);
  });

  it.each([
    { texte: 'x'.repeat(140), version: 7, mot: 31892 },
    { texte: 'x'.repeat(160), version: 8, mot: 34236 },
  ])('version $version carries its word in both corners', ({ texte, version, mot }) => {
    const r = matriceQr(texte);
    if (!r.ok) throw new Error(r.message);
    expect(r.version).toBe(version);
    const c = r.matrice.cote;
    const hautDroite: Array<[number, number]> = [];
    const basGauche: Array<[number, number]> = [];
    for (let i = 0; i < 18; i++) {
      hautDroite.push([Math.floor(i / 3), c - 11 + (i % 3)]);
      basGauche.push([c - 11 + (i % 3), Math.floor(i / 3)]);
    }
    expect(lireBits(hautDroite, r.matrice)).toBe(mot);
    expect(lireBits(basGauche, r.matrice)).toBe(mot);
  });

  it('versions below 7 carry no version word: those cells hold data', () => {
    const m = matrice('x'.repeat(130));
    expect(m.cote).toBe(41);
    expect(m.fonction[0 * 41 + 41 - 11]).toBe(false);
  });
});

describe('function patterns', () => {
  it('timing patterns alternate, dark on even indices, between the finders', () => {
    const m = matrice('A');
    for (let i = 8; i < m.cote - 8; i++) {
      expect(estSombre(m, 6, i)).toBe(i % 2 === 0);
      expect(estSombre(m, i, 6)).toBe(i % 2 === 0);
    }
  });

  it('finders with their separators sit in three corners', () => {
    const m = matrice('A');
    const c = m.cote;
    const attendu = ['1111111', '1000001', '1011101', '1011101', '1011101', '1000001', '1111111'];
    for (const [l0, c0] of [[0, 0], [0, c - 7], [c - 7, 0]]) {
      const lu = attendu.map((_, dl) => attendu.map((__, dc) => (estSombre(m, l0 + dl, c0 + dc) ? '1' : '0')).join(''));
      expect(lu).toEqual(attendu);
    }
    for (let i = 0; i < 8; i++) {
      expect(estSombre(m, 7, i)).toBe(false);
      expect(estSombre(m, i, 7)).toBe(false);
      expect(estSombre(m, c - 8, i)).toBe(false);
      expect(estSombre(m, i, c - 8)).toBe(false);
    }
  });

  it('version 7 has six alignment patterns (nine centres less the three under finders)', () => {
    const m = matrice('x'.repeat(140));
    const centres = [6, 22, 38];
    let poses = 0;
    for (const l of centres) {
      for (const c of centres) {
        const motif = [-2, -1, 0, 1, 2].map((dl) => [-2, -1, 0, 1, 2].map((dc) => (estSombre(m, l + dl, c + dc) ? 1 : 0)).join('')).join('/');
        if (motif === '11111/10001/10101/10001/11111') poses++;
      }
    }
    expect(poses).toBe(6);
  });
});

describe('codewords', () => {
  it('GF(256): the exponent table repeats after 255 and inverts the logarithms', () => {
    expect(EXPOSANTS[0]).toBe(1);
    expect(EXPOSANTS[8]).toBe(29);
    for (let i = 0; i < 255; i++) {
      expect(EXPOSANTS[i + 255]).toBe(EXPOSANTS[i]);
      expect(LOGARITHMES[EXPOSANTS[i]]).toBe(i);
    }
    expect(multiplier(0, 7)).toBe(0);
    expect(multiplier(0x80, 2)).toBe(29);
  });

  it('Reed–Solomon: the worked example of "01234567" (16 data codewords, 10 correction codewords)', () => {
    const donnees = Uint8Array.from([32, 91, 11, 120, 209, 114, 220, 77, 67, 64, 236, 17, 236, 17, 236, 17]);
    expect([...codewordsCorrection(donnees, 10)]).toEqual([196, 35, 39, 119, 235, 215, 231, 226, 93, 23]);
  });

  it('byte segment, terminator, byte alignment and pad bytes 236, 17 in turn', () => {
    const v1 = VERSIONS[0];
    // 0100 00000001 01000001 0000 → 0x40 0x14 0x10, then padding.
    expect([...codewordsDonnees(Uint8Array.from([0x41]), v1)]).toEqual([
      0x40, 0x14, 0x10, 236, 17, 236, 17, 236, 17, 236, 17, 236, 17, 236, 17, 236, 17, 236, 17,
    ]);
    // A full version 1: the terminator is cut to the 4 bits left.
    const plein = codewordsDonnees(new Uint8Array(17).fill(0xff), v1);
    expect(plein.length).toBe(19);
    expect(plein[18]).toBe(0xf0);
  });

  it('a non-ASCII text is preceded by the UTF-8 designator (0111, then 26 on 8 bits)', () => {
    // 0111 00011010 0100 00000010 11000011 10101001 0000 → 0x71 0xA4 0x02 0xC3 0xA9 0x00
    expect([...codewordsDonnees(Uint8Array.from([0xc3, 0xa9]), VERSIONS[0], true).subarray(0, 7)]).toEqual([
      0x71, 0xa4, 0x02, 0xc3, 0xa9, 0x00, 236,
    ]);
    const r = matriceQr('é'.repeat(8) + 'e');
    const s = matriceQr('e'.repeat(17));
    expect(r.ok && r.version).toBe(2);
    expect(s.ok && s.version).toBe(1);
  });

  it('two blocks are interleaved data first, then correction', () => {
    const v6 = VERSIONS[5];
    const donnees = Uint8Array.from({ length: 136 }, (_, i) => i);
    const tout = codewordsEntrelaces(donnees, v6);
    expect(tout.length).toBe(136 + 2 * 18);
    expect([...tout.subarray(0, 4)]).toEqual([0, 68, 1, 69]);
    const c1 = codewordsCorrection(donnees.subarray(0, 68), 18);
    const c2 = codewordsCorrection(donnees.subarray(68), 18);
    expect([...tout.subarray(136, 140)]).toEqual([c1[0], c2[0], c1[1], c2[1]]);
  });
});
