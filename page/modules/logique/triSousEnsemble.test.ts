// Ordering a filtered list from the whole list's remembered order gives the plain sort of the filtered list.
import { describe, expect, test } from 'vitest';
import type { Fiche } from '../../core/store/fiche';
import { filtrerFiches } from './recherche';
import { ordonnerParModification, trierFiches, trierSousEnsemble } from './tri';

const fiche = (i: number): Fiche =>
  ({
    id: `f${i}`,
    op_uuid: `o${i}`,
    version_enregistrement: 1,
    cree_le: '',
    // Several records share an instant: ties keep their given order.
    modifie_le: `2026-01-01T00:00:${String(i % 40).padStart(2, '0')}.000Z`,
    est_exemple: false,
    est_formation: false,
    nom: ['Élodie', 'eloise', 'Abel', 'abel', 'Zoé', ''][i % 6],
    montant: (i * 7) % 5,
    date: [`0${1 + (i % 9)}/01/2026`, '31/12/2025', 'plus tard'][i % 3],
    statut: ['Actif', 'En attente'][i % 2],
  }) as Fiche;

describe('filtered list ordered from the remembered order', () => {
  const fiches = ordonnerParModification(Array.from({ length: 400 }, (_, i) => fiche(i)));
  const sousEnsembles: [string, Fiche[]][] = [
    ['tout', fiches.slice()],
    ['grande partie', filtrerFiches(fiches, 'e', 'TOUS')],
    ['petite partie', filtrerFiches(fiches, 'abel', 'Actif')],
    ['une fiche', filtrerFiches(fiches, 'f17', 'TOUS').filter((f) => f.id === 'f17')],
    ['aucune', []],
  ];
  test.each([
    ['nom', 'texte'],
    ['montant', 'nombre'],
    ['date', 'date'],
  ] as const)('%s', (cle, genre) => {
    for (const [, partie] of sousEnsembles) {
      for (const sens of ['asc', 'desc', 'asc'] as const) {
        expect(trierSousEnsemble(fiches, partie, cle, genre, sens).map((f) => f.id)).toEqual(trierFiches(partie, cle, genre, sens).map((f) => f.id));
      }
    }
  });
});
