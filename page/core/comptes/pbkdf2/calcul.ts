// PBKDF2-HMAC-SHA-256 without WebCrypto (a collaborator page over plain HTTP): through WebAssembly,
// or in script when WebAssembly is missing or refused. Both give the same bytes.
import { pbkdf2Async } from '@noble/hashes/pbkdf2';
import { sha256 } from '@noble/hashes/sha256';
import { deriverParWasm } from './wasm';

/** The script implementation alone: the fall-back, and the reference the benchmark compares with. */
export function deriverEnScript(motDePasse: Uint8Array, sel: Uint8Array, iterations: number): Promise<Uint8Array> {
  return pbkdf2Async(sha256, motDePasse, sel, { c: iterations, dkLen: 32 });
}

/** The derived 32 bytes; `ceder` as for deriverParWasm. */
export async function deriverSansWebCrypto(
  motDePasse: Uint8Array,
  sel: Uint8Array,
  iterations: number,
  ceder?: () => Promise<void>,
): Promise<Uint8Array> {
  try {
    return await deriverParWasm(motDePasse, sel, iterations, ceder);
  } catch {
    return deriverEnScript(motDePasse, sel, iterations);
  }
}
