// Loaded into Chromium by the sign-in benchmark (bundled on the fly, never shipped): the phone's two
// sign-in hashes the way the page computes them now, and the way it did before (in script, one after
// the other), plus one derivation by each engine alone.
import { createSHA256, pbkdf2 } from 'hash-wasm';
import { hacherSecret } from '../../page/core/comptes/hachage';
import { deriverEnScript } from '../../page/core/comptes/pbkdf2/calcul';
import { deriverParWasm } from '../../page/core/comptes/pbkdf2/wasm';

const octets = (texte: string) => new TextEncoder().encode(texte);
const hex = (o: Uint8Array) => Array.from(o, (b) => b.toString(16).padStart(2, '0')).join('');
const selOctets = (selHex: string) => new Uint8Array(selHex.match(/../g)?.map((h) => parseInt(h, 16)) ?? []);

async function chronometrer(travail: () => Promise<string[]>): Promise<{ ms: number; empreintes: string[] }> {
  const t0 = performance.now();
  const empreintes = await travail();
  return { ms: performance.now() - t0, empreintes };
}

/** The page's engines alone, one derivation each, in the page itself. */
const MOTEURS: Record<string, (secret: string, selHex: string, iterations: number) => Promise<string>> = {
  script: async (s, sel, n) => hex(await deriverEnScript(octets(s), selOctets(sel), n)),
  module: async (s, sel, n) => hex(await deriverParWasm(octets(s), selOctets(sel), n)),
  'hash-wasm': (s, sel, n) =>
    pbkdf2({ password: octets(s), salt: selOctets(sel), iterations: n, hashLength: 32, hashFunction: createSHA256(), outputType: 'hex' }),
};

const banc = {
  contexte: () => ({ sur: isSecureContext, subtil: typeof crypto.subtle, coeurs: navigator.hardwareConcurrency }),
  /** The cores the page believes it has: 1 makes hacherSecret compute in the page, as on a one-core phone. */
  coeurs(n: number) {
    Object.defineProperty(navigator, 'hardwareConcurrency', { configurable: true, get: () => n });
  },
  /** Before: the script implementation, the PIN's hash then the password's. */
  ancienne: (pin: string, mdp: string, selHex: string, iterations: number) =>
    chronometrer(async () => [hex(await deriverEnScript(octets(pin), selOctets(selHex), iterations)), hex(await deriverEnScript(octets(mdp), selOctets(selHex), iterations))]),
  /** Now: hacherSecret asked for both at once, as the sign-in does. */
  nouvelle: (pin: string, mdp: string, selHex: string, iterations: number) =>
    chronometrer(() => Promise.all([hacherSecret(pin, selHex, iterations), hacherSecret(mdp, selHex, iterations)])),
  moteur: (nom: string, secret: string, selHex: string, iterations: number) => chronometrer(async () => [await MOTEURS[nom](secret, selHex, iterations)]),
};

(window as unknown as { banc: typeof banc }).banc = banc;
