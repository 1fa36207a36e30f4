// The snapshot's JSON text never carries a lone surrogate escape.
import { describe, expect, it } from 'vitest';
import { reparerTexteJson } from './substitutsJson';

describe('reparerTexteJson', () => {
  it.each([
    ['a lone high half', 'a\uD800b', 'a\uFFFDb'],
    ['a lone low half', '\uDC00', '\uFFFD'],
    ['two high halves', '\uD800\uDBFF\uDC00', '\uFFFD\uDBFF\uDC00'],
    ['a whole pair', 'prière 🙏', 'prière 🙏'],
    ['a low half before its high half', '\uDC00\uD800', '\uFFFD\uFFFD'],
    ['a backslash written before "ud800"', '\\ud800', '\\ud800'],
    ['two backslashes, then a lone half', '\\\\\uD800', '\\\\\uFFFD'],
    ['control characters', 'ligne\n\u0001', 'ligne\n\u0001'],
  ])('%s', (_cas, entree, attendu) => {
    const texte = JSON.stringify({ [entree]: [entree] });
    const repare = reparerTexteJson(texte);
    expect(JSON.parse(repare)).toEqual({ [attendu]: [attendu] });
    // Well formed: UTF-8 and back gives the same text.
    expect(new TextDecoder().decode(new TextEncoder().encode(repare))).toBe(repare);
    expect(/\\u[dD][89a-fA-F]/.test(repare.replaceAll('\\\\', ''))).toBe(false);
  });

  it('returns the very same value when nothing needs repair', () => {
    const valeur = { id: 'a', theme: 'Louange 🎵' };
    expect(reparerTexteJson(JSON.stringify(valeur))).toBe(JSON.stringify(valeur));
  });
});
