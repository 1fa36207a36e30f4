// Text columns sort by ranks of their distinct values: the same order as comparing the texts in French
// collation, ties (texts the collation holds equal included) in the list's order.
import { expect, test } from 'vitest';
import type { Fiche } from '../../core/store/fiche';
import { trierAvecMemoire, trierFiches } from './tri';

const collateur = new Intl.Collator('fr');
const VALEURS = ['Élodie', 'elodie', 'Elodie', 'e\u0301lodie', 'élodie', 'Abel', 'abel', 'Zoé', '', 'zoe', '10', '9', 'Œuvre', 'oeuvre', 'Ñandú'];

test.each(['asc', 'desc'] as const)('texte %s', (sens) => {
  const fiches = Array.from({ length: 90 }, (_, i) => ({ id: `f${i}`, nom: VALEURS[(i * 7) % VALEURS.length] }) as unknown as Fiche);
  const signe = sens === 'desc' ? -1 : 1;
  const attendu = fiches
    .map((f, i) => ({ f, i }))
    .sort((a, b) => collateur.compare(String(a.f.nom), String(b.f.nom)) * signe || a.i - b.i)
    .map((x) => x.f.id);
  expect(trierFiches(fiches, 'nom', 'texte', sens).map((f) => f.id)).toEqual(attendu);
  expect(trierAvecMemoire(fiches, 'nom', 'texte', sens).map((f) => f.id)).toEqual(attendu);
});
