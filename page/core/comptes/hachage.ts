// PINs and passwords are stored and compared only as salted PBKDF2-HMAC-SHA-256 digests.
import { pbkdf2Async } from '@noble/hashes/pbkdf2';
import { sha256 } from '@noble/hashes/sha256';
import { bytesToHex } from '@noble/hashes/utils';
import { octetsAleatoiresHex } from '../aleatoire';

export const ITERATIONS_PBKDF2 = 600_000;

function octetsDuHex(hex: string): Uint8Array<ArrayBuffer> {
  if (typeof hex !== 'string' || hex.length % 2 !== 0 || !/^[0-9a-fA-F]*$/.test(hex)) {
    throw new Error('Sel de compte invalide.');
  }
  const octets = new Uint8Array(hex.length / 2);
  for (let i = 0; i < octets.length; i++) octets[i] = parseInt(hex.slice(2 * i, 2 * i + 2), 16);
  return octets;
}

/**
 * PBKDF2-HMAC-SHA-256 of the secret's UTF-8 bytes with the salt's bytes, 256 bits, as 64
 * lower-case hexadecimal characters. WebCrypto does the work; a collaborator page served over plain
 * HTTP has no crypto.subtle and computes the same digest in script.
 */
export async function hacherSecret(secret: string, selHex: string, iterations = ITERATIONS_PBKDF2): Promise<string> {
  const sel = octetsDuHex(selHex);
  const motDePasse = new TextEncoder().encode(String(secret));
  const subtil = globalThis.crypto?.subtle;
  if (!subtil) return bytesToHex(await pbkdf2Async(sha256, motDePasse, sel, { c: iterations, dkLen: 32 }));
  const cle = await subtil.importKey('raw', motDePasse, 'PBKDF2', false, ['deriveBits']);
  const bits = await subtil.deriveBits({ name: 'PBKDF2', hash: 'SHA-256', salt: sel, iterations }, cle, 256);
  return bytesToHex(new Uint8Array(bits));
}

/** `octets` random bytes from the platform's cryptographic generator, as lower-case hexadecimal. */
export function selAleatoireHex(octets = 16): string {
  return octetsAleatoiresHex(octets);
}

/** Compares two digests in time independent of where they first differ. */
export function empreintesEgales(a: string, b: string): boolean {
  if (typeof a !== 'string' || typeof b !== 'string' || a.length !== b.length) return false;
  let diff = 0;
  for (let i = 0; i < a.length; i++) diff |= a.charCodeAt(i) ^ b.charCodeAt(i);
  return diff === 0;
}
