import { describe, expect, it } from 'vitest';
import { contientSubstitutIsole, reparerSubstituts, reparerTexte } from './index';

const HAUT = '\uD83D'; // first half of 😀
const BAS = '\uDE00'; // second half of 😀

describe('lone surrogates', () => {
  it.each([
    { cas: 'plain text', avant: 'Réunion de prière', apres: 'Réunion de prière' },
    { cas: 'a whole pair', avant: 'Joie 😀 !', apres: 'Joie 😀 !' },
    { cas: 'a lone high half', avant: `a${HAUT}b`, apres: 'a\uFFFDb' },
    { cas: 'a lone low half', avant: `a${BAS}b`, apres: 'a\uFFFDb' },
    { cas: 'halves in the wrong order', avant: `${BAS}${HAUT}`, apres: '\uFFFD\uFFFD' },
    { cas: 'a high half at the end', avant: `fin${HAUT}`, apres: 'fin\uFFFD' },
    { cas: 'a pair then a lone half', avant: `😀${HAUT}`, apres: '😀\uFFFD' },
    { cas: 'two high halves then a low one', avant: `${HAUT}${HAUT}${BAS}`, apres: '\uFFFD😀' },
  ])('$cas', ({ avant, apres }) => {
    expect(reparerTexte(avant)).toBe(apres);
    expect(contientSubstitutIsole(avant)).toBe(avant !== apres);
    // What comes out encodes to UTF-8 and back unchanged.
    expect(new TextDecoder().decode(new TextEncoder().encode(apres))).toBe(apres);
  });

  it('repairs member names and values of records and lists, keeping member order', () => {
    const fiche = { id: 'r1', [`nom${HAUT}`]: `x${BAS}`, version_enregistrement: 2, est_exemple: false, note: null, liste: [`y${HAUT}`, 3] };
    const reparee = reparerSubstituts(fiche);
    expect(Object.keys(reparee)).toEqual(['id', 'nom\uFFFD', 'version_enregistrement', 'est_exemple', 'note', 'liste']);
    expect(reparee).toEqual({ id: 'r1', 'nom\uFFFD': 'x\uFFFD', version_enregistrement: 2, est_exemple: false, note: null, liste: ['y\uFFFD', 3] });
    expect(JSON.parse(JSON.stringify(reparee))).toEqual(reparee);
    // The original is left as it was.
    expect(fiche[`nom${HAUT}`]).toBe(`x${BAS}`);
  });

  it('returns the same value when nothing needs repair', () => {
    const propre = { tables: { t: [{ id: 'a', texte: 'é 😀' }] }, n: 1 };
    expect(reparerSubstituts(propre)).toBe(propre);
    expect(reparerSubstituts('abc')).toBe('abc');
    expect(reparerSubstituts(42)).toBe(42);
  });

  it('keeps a "__proto__" member a plain member', () => {
    const hostile = JSON.parse(`{"__proto__": {"piege": true}, "v": "${'\\ud800'}"}`) as Record<string, unknown>;
    const reparee = reparerSubstituts(hostile);
    expect(Object.getPrototypeOf(reparee)).toBe(Object.prototype);
    expect(Object.keys(reparee)).toEqual(['__proto__', 'v']);
    expect(({} as Record<string, unknown>).piege).toBeUndefined();
  });
});
