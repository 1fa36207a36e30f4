import { describe, expect, it } from 'vitest';
import { octetsVersBase64, texteVersBase64 } from './base64';

describe('octetsVersBase64', () => {
  it.each([0, 1, 2, 3, 4, 5, 100, 70_001])('matches Node for %d random bytes', (n) => {
    const octets = new Uint8Array(n);
    for (let i = 0; i < n; i += 65536) crypto.getRandomValues(octets.subarray(i, i + 65536));
    expect(octetsVersBase64(octets)).toBe(Buffer.from(octets).toString('base64'));
  });

  it('encodes text as UTF-8', () => {
    expect(texteVersBase64('\uFEFFSœur Ève;€')).toBe(Buffer.from('\uFEFFSœur Ève;€', 'utf8').toString('base64'));
  });
});
