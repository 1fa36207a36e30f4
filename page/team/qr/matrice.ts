// The module grid of one symbol: function patterns, data in the zigzag order, mask 0, format and
// version words.
import { MOT_FORMAT, MOTS_VERSION, type VersionQr } from './versions';

export interface MatriceQr {
  cote: number;
  /** Row-major, true for a dark module. */
  sombres: boolean[];
  /** Row-major, true for a cell data must not touch. */
  fonction: boolean[];
}

function nouvelleMatrice(cote: number): MatriceQr {
  return { cote, sombres: new Array<boolean>(cote * cote).fill(false), fonction: new Array<boolean>(cote * cote).fill(false) };
}

export function estSombre(m: MatriceQr, ligne: number, colonne: number): boolean {
  return m.sombres[ligne * m.cote + colonne];
}

function poserFonction(m: MatriceQr, ligne: number, colonne: number, sombre: boolean): void {
  if (ligne < 0 || colonne < 0 || ligne >= m.cote || colonne >= m.cote) return;
  m.sombres[ligne * m.cote + colonne] = sombre;
  m.fonction[ligne * m.cote + colonne] = true;
}

/** Finder pattern whose 7 × 7 square starts at (ligne, colonne), with its one-module light separator. */
function poserReperePosition(m: MatriceQr, ligne: number, colonne: number): void {
  for (let dl = -1; dl <= 7; dl++) {
    for (let dc = -1; dc <= 7; dc++) {
      const distance = Math.max(Math.abs(dl - 3), Math.abs(dc - 3));
      // Dark ring at distance 3, dark 3 × 3 core, light ring at 2 and the separator at 4.
      poserFonction(m, ligne + dl, colonne + dc, distance !== 2 && distance !== 4);
    }
  }
}

function poserAlignement(m: MatriceQr, ligne: number, colonne: number): void {
  for (let dl = -2; dl <= 2; dl++) {
    for (let dc = -2; dc <= 2; dc++) poserFonction(m, ligne + dl, colonne + dc, Math.max(Math.abs(dl), Math.abs(dc)) !== 1);
  }
}

function bit(mot: number, i: number): boolean {
  return ((mot >>> i) & 1) === 1;
}

function poserFormat(m: MatriceQr): void {
  const c = m.cote;
  for (let i = 0; i < 15; i++) {
    const sombre = bit(MOT_FORMAT, i);
    // Copy beside the top-left finder, then the copy split between the other two.
    if (i < 6) poserFonction(m, i, 8, sombre);
    else if (i < 8) poserFonction(m, i + 1, 8, sombre);
    else poserFonction(m, c - 15 + i, 8, sombre);
    if (i < 8) poserFonction(m, 8, c - 1 - i, sombre);
    else if (i === 8) poserFonction(m, 8, 15 - i, sombre);
    else poserFonction(m, 8, 14 - i, sombre);
  }
}

function poserVersion(m: MatriceQr, v: VersionQr): void {
  const mot = MOTS_VERSION[v.numero];
  if (mot === undefined) return;
  for (let i = 0; i < 18; i++) {
    const a = Math.floor(i / 3);
    const b = m.cote - 11 + (i % 3);
    poserFonction(m, a, b, bit(mot, i));
    poserFonction(m, b, a, bit(mot, i));
  }
}

function poserMotifs(m: MatriceQr, v: VersionQr): void {
  const c = m.cote;
  for (let i = 0; i < c; i++) {
    poserFonction(m, 6, i, i % 2 === 0);
    poserFonction(m, i, 6, i % 2 === 0);
  }
  poserReperePosition(m, 0, 0);
  poserReperePosition(m, 0, c - 7);
  poserReperePosition(m, c - 7, 0);
  const centres = v.centresAlignement;
  const dernier = centres.length - 1;
  for (let i = 0; i < centres.length; i++) {
    for (let j = 0; j < centres.length; j++) {
      // The three corners taken by finders.
      if ((i === 0 && j === 0) || (i === 0 && j === dernier) || (i === dernier && j === 0)) continue;
      poserAlignement(m, centres[i], centres[j]);
    }
  }
  poserFormat(m);
  poserFonction(m, c - 8, 8, true);
  poserVersion(m, v);
}

/** Data bits in the zigzag order, most significant first, 0 once the codewords run out; mask 0 applied. */
function placerDonnees(m: MatriceQr, codewords: Uint8Array): void {
  const c = m.cote;
  const totalBits = codewords.length * 8;
  let n = 0;
  let montee = true;
  for (let droite = c - 1; droite >= 1; droite -= 2) {
    if (droite === 6) droite = 5;
    for (let pas = 0; pas < c; pas++) {
      const ligne = montee ? c - 1 - pas : pas;
      for (let j = 0; j < 2; j++) {
        const colonne = droite - j;
        const k = ligne * c + colonne;
        if (m.fonction[k]) continue;
        const valeur = n < totalBits && ((codewords[n >>> 3] >>> (7 - (n & 7))) & 1) === 1;
        n++;
        m.sombres[k] = (ligne + colonne) % 2 === 0 ? !valeur : valeur;
      }
    }
    montee = !montee;
  }
}

export function construireMatrice(v: VersionQr, codewords: Uint8Array): MatriceQr {
  const m = nouvelleMatrice(v.cote);
  poserMotifs(m, v);
  placerDonnees(m, codewords);
  return m;
}
