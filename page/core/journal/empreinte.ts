// SHA-256 digests of the journal chain.
import { sha256 } from '@noble/hashes/sha256';
import { bytesToHex } from '@noble/hashes/utils';

const encodeur = new TextEncoder();

function enHex(octets: ArrayBuffer | Uint8Array): string {
  return bytesToHex(octets instanceof Uint8Array ? octets : new Uint8Array(octets));
}

/**
 * Lower-case hexadecimal SHA-256 of the text's UTF-8 bytes, by WebCrypto. Pages served over plain
 * HTTP on the local network have no crypto.subtle; they get the same digest computed in script.
 */
export async function sha256Hex(texte: string): Promise<string> {
  const octets = encodeur.encode(texte);
  const subtil = globalThis.crypto?.subtle;
  if (subtil) return enHex(await subtil.digest('SHA-256', octets));
  return enHex(sha256(octets));
}

/**
 * Same digest, computed synchronously. Used inside IndexedDB transactions, which commit as soon as
 * no request is pending and so cannot wait for WebCrypto's promise.
 */
export function sha256HexSync(texte: string): string {
  return enHex(sha256(encodeur.encode(texte)));
}

/** The digested text of an entry; a missing part is written "undefined", a number in decimal. */
export function texteEmpreinte(e: {
  hash_precedent: unknown;
  horodatage: unknown;
  utilisateur: unknown;
  action: unknown;
  cible: unknown;
  details: unknown;
}): string {
  return `${e.hash_precedent}|${e.horodatage}|${e.utilisateur}|${e.action}|${e.cible}|${e.details}`;
}
