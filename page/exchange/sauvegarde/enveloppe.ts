// The backup file: a JSON envelope around the encrypted content, written with two-space
// indentation, one byte per line in the arrays.
import { ErreurSauvegarde } from './erreur';
import {
  MESSAGE_FICHIER_NON_JSON,
  MESSAGE_ITERATIONS_HORS_LIMITES,
  MESSAGE_PAS_UNE_SAUVEGARDE,
  messageMembreInvalide,
} from './messages';

export const ITERATIONS_SAUVEGARDE = 600_000;
/** A crafted file must not keep the page deriving a key for hours. */
export const ITERATIONS_MAX = 10_000_000;
export const OCTETS_SEL = 16;
export const OCTETS_IV = 12;
export const OCTETS_TAG = 16;

export interface EnveloppeSauvegarde {
  version: 1;
  algorithme: 'AES-256-GCM';
  kdf: 'PBKDF2-SHA-256';
  iterations: number;
  sel: Uint8Array<ArrayBuffer>;
  iv: Uint8Array<ArrayBuffer>;
  /** Ciphertext followed by the 16-byte tag. */
  donnees: Uint8Array<ArrayBuffer>;
}

/** "    0" … "    255": one array element as written, indentation included. */
const MOTIFS = Array.from({ length: 256 }, (_, o) => new TextEncoder().encode(`    ${o}`));
const VIRGULE_LIGNE = [44, 10];

function tailleTableau(octets: Uint8Array): number {
  let taille = 2 + 4 + 2 * Math.max(0, octets.length - 1);
  for (let i = 0; i < octets.length; i++) taille += MOTIFS[octets[i]].length;
  return taille;
}

function ecrireAscii(texte: string, sortie: Uint8Array, position: number): number {
  for (let i = 0; i < texte.length; i++) sortie[position + i] = texte.charCodeAt(i);
  return position + texte.length;
}

/** Bytes written between two pauses of the slice-by-slice writer (a few milliseconds of work). */
const OCTETS_PAR_TRANCHE = 4 << 20;

/** Writes one array, pausing (yield) after each slice of about OCTETS_PAR_TRANCHE bytes written. */
function* ecrireTableau(octets: Uint8Array, sortie: Uint8Array, position: number): Generator<void, number> {
  let p = ecrireAscii('[\n', sortie, position);
  let pause = p + OCTETS_PAR_TRANCHE;
  for (let i = 0; i < octets.length; i++) {
    if (i > 0) {
      sortie[p++] = VIRGULE_LIGNE[0];
      sortie[p++] = VIRGULE_LIGNE[1];
    }
    const motif = MOTIFS[octets[i]];
    sortie.set(motif, p);
    p += motif.length;
    if (p >= pause) {
      yield;
      pause = p + OCTETS_PAR_TRANCHE;
    }
  }
  return ecrireAscii('\n  ]', sortie, p);
}

/**
 * The file's bytes: exactly what JSON.stringify(…, null, 2) writes (all ASCII), produced straight
 * into one buffer because the data array alone has millions of lines. Pauses between slices.
 */
function* ecrireEnveloppe(e: EnveloppeSauvegarde): Generator<void, Uint8Array<ArrayBuffer>> {
  const morceaux: (string | Uint8Array)[] = [
    `{\n  "version": ${e.version},\n  "algorithme": ${JSON.stringify(e.algorithme)},\n  "kdf": ${JSON.stringify(e.kdf)},\n`,
    `  "iterations": ${e.iterations},\n  "sel": `,
    e.sel,
    ',\n  "iv": ',
    e.iv,
    ',\n  "donnees": ',
    e.donnees,
    '\n}',
  ];
  const taille = morceaux.reduce((t, m) => t + (typeof m === 'string' ? m.length : tailleTableau(m)), 0);
  const sortie = new Uint8Array(taille);
  let p = 0;
  for (const m of morceaux) p = typeof m === 'string' ? ecrireAscii(m, sortie, p) : yield* ecrireTableau(m, sortie, p);
  return sortie;
}

export function octetsEnveloppe(e: EnveloppeSauvegarde): Uint8Array<ArrayBuffer> {
  const ecriture = ecrireEnveloppe(e);
  for (;;) {
    const etape = ecriture.next();
    if (etape.done) return etape.value;
  }
}

/** The same bytes, written slice by slice with `ceder` awaited between slices (the page stays responsive). */
export async function octetsEnveloppeParTranches(e: EnveloppeSauvegarde, ceder: () => Promise<void>): Promise<Uint8Array<ArrayBuffer>> {
  const ecriture = ecrireEnveloppe(e);
  for (;;) {
    const etape = ecriture.next();
    if (etape.done) return etape.value;
    await ceder();
  }
}

export function texteEnveloppe(e: EnveloppeSauvegarde): string {
  return new TextDecoder().decode(octetsEnveloppe(e));
}

function octets(objet: Record<string, unknown>, membre: string, longueurMin: number, longueurMax: number): Uint8Array<ArrayBuffer> {
  const v = objet[membre];
  if (!Array.isArray(v) || v.length < longueurMin || v.length > longueurMax) {
    throw new ErreurSauvegarde(messageMembreInvalide(membre));
  }
  const resultat = new Uint8Array(v.length);
  for (let i = 0; i < v.length; i++) {
    const o: unknown = v[i];
    if (typeof o !== 'number' || !Number.isInteger(o) || o < 0 || o > 255) {
      throw new ErreurSauvegarde(messageMembreInvalide(membre));
    }
    resultat[i] = o;
  }
  return resultat;
}

function iterations(v: unknown): number {
  if (v === undefined || v === null || v === 0) return ITERATIONS_SAUVEGARDE;
  if (typeof v !== 'number' || !Number.isInteger(v) || v < 1 || v > ITERATIONS_MAX) {
    throw new ErreurSauvegarde(MESSAGE_ITERATIONS_HORS_LIMITES);
  }
  return v;
}

/**
 * The envelope of a backup file's text. `version`, `algorithme` and `kdf` are informative and
 * not compared; what the decryption needs is checked here, so that a malformed file is told
 * apart from a wrong passphrase.
 */
export function lireEnveloppe(texte: string): EnveloppeSauvegarde {
  let objet: unknown;
  try {
    objet = JSON.parse(texte.charCodeAt(0) === 0xfeff ? texte.slice(1) : texte);
  } catch {
    throw new ErreurSauvegarde(MESSAGE_FICHIER_NON_JSON);
  }
  const o = (typeof objet === 'object' && objet !== null && !Array.isArray(objet) ? objet : {}) as Record<string, unknown>;
  if (!('sel' in o) && !('iv' in o) && !('donnees' in o)) throw new ErreurSauvegarde(MESSAGE_PAS_UNE_SAUVEGARDE);
  return {
    version: 1,
    algorithme: 'AES-256-GCM',
    kdf: 'PBKDF2-SHA-256',
    iterations: iterations(o.iterations),
    // Salts of other lengths still derive the key; only absurd ones are refused.
    sel: octets(o, 'sel', 8, 1024),
    iv: octets(o, 'iv', OCTETS_IV, OCTETS_IV),
    donnees: octets(o, 'donnees', OCTETS_TAG, Number.MAX_SAFE_INTEGER),
  };
}
