// The WebAssembly derivation, its script fall-back and hacherSecret without WebCrypto give Node's
// PBKDF2-HMAC-SHA-256 bytes.
import { pbkdf2Sync } from 'node:crypto';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { hacherSecret } from '../hachage';
import { deriverEnScript, deriverSansWebCrypto } from './calcul';
import { deriverParWasm } from './wasm';

const octets = (texte: string) => new TextEncoder().encode(texte);
const hex = (o: Uint8Array) => Buffer.from(o).toString('hex');
const reference = (secret: string, selHex: string, iterations: number) =>
  pbkdf2Sync(Buffer.from(secret, 'utf8'), Buffer.from(selHex, 'hex'), iterations, 32, 'sha256').toString('hex');

// Secrets around the 64-byte HMAC block (a longer key is hashed first), salts of odd lengths and
// across block edges, counts around the module's slice of 10 000 iterations.
const CAS: [string, string, number][] = [
  ['', '', 1],
  ['', '00', 2],
  ['123456', '00112233445566778899aabbccddeeff', 1],
  ['Épée-été 2026 — ça prie ☀️ 𝄞', 'A0B1C2D3E4F5061728394A5B6C7D8E9F', 1000],
  ['x'.repeat(64), 'ff'.repeat(51), 3],
  ['y'.repeat(65), 'ab', 5],
  ['mot de passe '.repeat(40), '0123456789abcdef'.repeat(7) + 'ab', 77],
  ['246810', 'deadbeef', 10_000],
  ['246810', 'deadbeef', 10_001],
  ['Marie*2026', '5f1c0ffee0ddba11cafe00d15ea5e000', 25_003],
];

const sansSubtil = () => {
  const c = globalThis.crypto;
  vi.stubGlobal('crypto', { getRandomValues: c.getRandomValues.bind(c) });
};

afterEach(() => {
  vi.unstubAllGlobals();
});

describe('PBKDF2-HMAC-SHA-256 without WebCrypto', () => {
  it.each(CAS)('%j, sel %j, %i itérations', async (secret, selHex, iterations) => {
    const attendu = reference(secret, selHex, iterations);
    const sel = Buffer.from(selHex, 'hex');
    expect(hex(await deriverParWasm(octets(secret), sel, iterations))).toBe(attendu);
    expect(hex(await deriverEnScript(octets(secret), sel, iterations))).toBe(attendu);
    sansSubtil();
    expect(await hacherSecret(secret, selHex, iterations)).toBe(attendu);
  });

  it('at the real 600 000 iterations, pausing between slices as the page does', async () => {
    let pauses = 0;
    const octetsDerives = await deriverParWasm(octets('135790'), Buffer.from('5f1c0ffee0ddba11cafe00d15ea5e000', 'hex'), 600_000, async () => {
      pauses += 1;
    });
    expect(hex(octetsDerives)).toBe(reference('135790', '5f1c0ffee0ddba11cafe00d15ea5e000', 600_000));
    expect(pauses).toBe(59);
  });

  it('falls back to the script implementation without WebAssembly', async () => {
    vi.stubGlobal('WebAssembly', undefined);
    await expect(deriverParWasm(octets('123456'), octets('sel'), 10)).rejects.toThrow('WebAssembly indisponible');
    expect(hex(await deriverSansWebCrypto(octets('123456'), octets('sel'), 10))).toBe(reference('123456', '73656c', 10));
  });

  it('falls back to the script implementation for a secret beyond the module zone', async () => {
    const long = 'é'.repeat(40_000);
    await expect(deriverParWasm(octets(long), octets('sel'), 2)).rejects.toThrow('Secret trop long');
    expect(hex(await deriverSansWebCrypto(octets(long), octets('sel'), 2))).toBe(reference(long, '73656c', 2));
  });

  it.each([0, -1, 1.5])('refuses %d iterations as the script implementation does', async (iterations) => {
    await expect(deriverParWasm(octets('123456'), octets('sel'), iterations)).rejects.toThrow();
    await expect(deriverSansWebCrypto(octets('123456'), octets('sel'), iterations)).rejects.toThrow();
  });
});
