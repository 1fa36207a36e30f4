// PINs and passwords are stored and compared only as salted PBKDF2-HMAC-SHA-256 digests.
import { bytesToHex } from '@noble/hashes/utils';
import { octetsAleatoiresHex } from '../aleatoire';
import { deriverSansWebCrypto } from './pbkdf2/calcul';
import { deriverDansUnTravailleur, travailleursUtiles } from './pbkdf2/travailleur';

export const ITERATIONS_PBKDF2 = 600_000;

function octetsDuHex(hex: string): Uint8Array<ArrayBuffer> {
  if (typeof hex !== 'string' || hex.length % 2 !== 0 || !/^[0-9a-fA-F]*$/.test(hex)) {
    throw new Error('Sel de compte invalide.');
  }
  const octets = new Uint8Array(hex.length / 2);
  for (let i = 0; i < octets.length; i++) octets[i] = parseInt(hex.slice(2 * i, 2 * i + 2), 16);
  return octets;
}

/** Hands the event loop back to the browser (a paint, an input) between two slices of work. */
const ceder = () => new Promise<void>((suite) => setTimeout(suite, 0));

/** Paused when it has held the thread this long, so that the screen can show progress meanwhile. */
const TENUE_MAX_MS = 50;

function cederDeTempsEnTemps(): () => Promise<void> {
  let depuis = performance.now();
  return async () => {
    if (performance.now() - depuis < TENUE_MAX_MS) return;
    await ceder();
    depuis = performance.now();
  };
}

/**
 * Without WebCrypto: in a worker when the device has another core (calls made together then run
 * together), else — or when no worker can start — in the page, pausing now and then.
 */
async function deriverSansSubtil(motDePasse: Uint8Array, sel: Uint8Array, iterations: number): Promise<Uint8Array> {
  if (travailleursUtiles()) {
    try {
      return await deriverDansUnTravailleur({ motDePasse, sel, iterations });
    } catch {
      // Computed below, in the page.
    }
  }
  return deriverSansWebCrypto(motDePasse, sel, iterations, cederDeTempsEnTemps());
}

/**
 * PBKDF2-HMAC-SHA-256 of the secret's UTF-8 bytes with the salt's bytes, 256 bits, as 64
 * lower-case hexadecimal characters. WebCrypto does the work; a collaborator page served over plain
 * HTTP has no crypto.subtle and computes the same digest through WebAssembly (in script where that
 * is missing), in a worker when it can.
 */
export async function hacherSecret(secret: string, selHex: string, iterations = ITERATIONS_PBKDF2): Promise<string> {
  const sel = octetsDuHex(selHex);
  const motDePasse = new TextEncoder().encode(String(secret));
  const subtil = globalThis.crypto?.subtle;
  if (!subtil) return bytesToHex(await deriverSansSubtil(motDePasse, sel, iterations));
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
