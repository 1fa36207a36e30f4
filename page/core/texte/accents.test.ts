import { expect, it } from 'vitest';
import { retirerAccents } from './accents';

it.each([
  ['Église', 'Eglise'],
  ['Nouveautés', 'Nouveautes'],
  ['TALVOR Vélisa Pro', 'TALVOR Velisa Pro'],
  ['ça', 'ca'],
  ['e\u0301', 'e'],
  ['Ångström ñ', 'Angstrom n'],
  ['déjà 123 !', 'deja 123 !'],
])('%s → %s', (texte, attendu) => {
  expect(retirerAccents(texte)).toBe(attendu);
});
