// PBKDF2-HMAC-SHA-256 (256 bits) through the module built from pbkdf2_sha256.cpp. Its loop runs
// inside WebAssembly in slices, so that a page computing it can still paint between two slices.
import { decoderBase64 } from '../../base64';
import { MODULE_PBKDF2_BASE64 } from './moduleWasm';

interface ExportsPbkdf2 {
  memory: WebAssembly.Memory;
  zone(): number;
  capacite(): number;
  preparer(longueurSecret: number, longueurSel: number): number;
  iterer(n: number): void;
  resultat(): number;
}

/** Iterations per call into the module: a few milliseconds on a slow phone. */
const TRANCHE = 10_000;

let compilation: Promise<WebAssembly.Module> | null = null;

function moduleCompile(): Promise<WebAssembly.Module> {
  compilation ??= WebAssembly.compile(decoderBase64(MODULE_PBKDF2_BASE64));
  return compilation;
}

/**
 * The derived 32 bytes. `ceder`, when given, is awaited between slices (the page lets the browser
 * paint there). Throws when WebAssembly is missing or refused, or when secret and salt exceed the
 * module's input zone.
 */
export async function deriverParWasm(
  motDePasse: Uint8Array,
  sel: Uint8Array,
  iterations: number,
  ceder?: () => Promise<void>,
): Promise<Uint8Array> {
  if (typeof WebAssembly !== 'object') throw new Error('WebAssembly indisponible');
  if (!Number.isSafeInteger(iterations) || iterations < 1) throw new Error("Nombre d'itérations PBKDF2 invalide");
  const instance = await WebAssembly.instantiate(await moduleCompile());
  const m = instance.exports as unknown as ExportsPbkdf2;
  const taille = motDePasse.length + sel.length;
  if (taille > m.capacite()) throw new Error('Secret trop long pour le module PBKDF2');
  const zone = new Uint8Array(m.memory.buffer, m.zone(), taille);
  zone.set(motDePasse);
  zone.set(sel, motDePasse.length);
  const refus = m.preparer(motDePasse.length, sel.length);
  zone.fill(0);
  if (refus !== 0) throw new Error('Secret trop long pour le module PBKDF2');
  for (let reste = iterations - 1; reste > 0; reste -= TRANCHE) {
    m.iterer(Math.min(reste, TRANCHE));
    if (ceder && reste > TRANCHE) await ceder();
  }
  return new Uint8Array(m.memory.buffer, m.resultat(), 32).slice();
}
