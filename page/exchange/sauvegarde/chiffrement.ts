// PBKDF2-HMAC-SHA-256 key derivation and AES-256-GCM, done by the engine's WebCrypto: the long
// derivation runs off the page's thread.
import { ErreurSauvegarde } from './erreur';
import { ITERATIONS_SAUVEGARDE, OCTETS_IV, OCTETS_SEL, type EnveloppeSauvegarde } from './enveloppe';
import {
  LONGUEUR_MIN_PHRASE,
  MESSAGE_CRYPTO_INDISPONIBLE,
  MESSAGE_PHRASE_COURTE_CHIFFREMENT,
  MESSAGE_PHRASE_OU_FICHIER,
} from './messages';

function subtil(): SubtleCrypto {
  const s = globalThis.crypto?.subtle;
  if (!s) throw new ErreurSauvegarde(MESSAGE_CRYPTO_INDISPONIBLE);
  return s;
}

/** A 256-bit AES-GCM key for encryption and decryption, not exportable. */
export async function deriverCle(
  phrase: string,
  sel: Uint8Array<ArrayBuffer>,
  iterations: number = ITERATIONS_SAUVEGARDE,
): Promise<CryptoKey> {
  const s = subtil();
  const base = await s.importKey('raw', new TextEncoder().encode(phrase), 'PBKDF2', false, ['deriveKey']);
  return s.deriveKey(
    { name: 'PBKDF2', hash: 'SHA-256', salt: sel, iterations },
    base,
    { name: 'AES-GCM', length: 256 },
    false,
    ['encrypt', 'decrypt'],
  );
}

function aleatoires(n: number): Uint8Array<ArrayBuffer> {
  const o = new Uint8Array(n);
  crypto.getRandomValues(o);
  return o;
}

/** Encrypts the JSON text of `contenu` under a fresh salt and vector. */
export async function chiffrerSauvegarde(
  contenu: unknown,
  phrase: string,
  iterations: number = ITERATIONS_SAUVEGARDE,
): Promise<EnveloppeSauvegarde> {
  if (typeof phrase !== 'string' || phrase.length < LONGUEUR_MIN_PHRASE) {
    throw new ErreurSauvegarde(MESSAGE_PHRASE_COURTE_CHIFFREMENT);
  }
  const sel = aleatoires(OCTETS_SEL);
  const iv = aleatoires(OCTETS_IV);
  const cle = await deriverCle(phrase, sel, iterations);
  const clair = new TextEncoder().encode(JSON.stringify(contenu));
  const chiffre = await subtil().encrypt({ name: 'AES-GCM', iv, tagLength: 128 }, cle, clair);
  return {
    version: 1,
    algorithme: 'AES-256-GCM',
    kdf: 'PBKDF2-SHA-256',
    iterations,
    sel,
    iv,
    donnees: new Uint8Array(chiffre),
  };
}

/**
 * The plaintext bytes of an envelope. A tag that does not match (wrong passphrase, or any byte of
 * the salt, vector or data changed) gives the one message the user can act on.
 */
export async function dechiffrerOctets(enveloppe: EnveloppeSauvegarde, phrase: string): Promise<Uint8Array<ArrayBuffer>> {
  const cle = await deriverCle(phrase, enveloppe.sel, enveloppe.iterations);
  try {
    const clair = await subtil().decrypt({ name: 'AES-GCM', iv: enveloppe.iv, tagLength: 128 }, cle, enveloppe.donnees);
    return new Uint8Array(clair);
  } catch {
    throw new ErreurSauvegarde(MESSAGE_PHRASE_OU_FICHIER);
  }
}
