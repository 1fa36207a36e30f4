// @vitest-environment jsdom
// The workspace's answer to a back request: what is open comes from the registry, in a fixed order.
import { act, cleanup, render, renderHook } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { droitsRole } from '../../core/comptes/roles';
import { demanderRetour, EVENEMENTS_RETOUR, registreOuverts, useOuvertDansRegistre, type GenreOuvert } from '../../ui/retour';
import { useNavigation } from './useNavigation';

function Ouvert({ genre, reculer }: { genre: GenreOuvert; reculer: () => void }) {
  useOuvertDansRegistre(genre, reculer);
  return null;
}

let entendus: string[] = [];
const noter = (e: Event) => entendus.push(e.type);
const SOLLICITES = [EVENEMENTS_RETOUR.visionneuse, EVENEMENTS_RETOUR.calendrier, EVENEMENTS_RETOUR.module];

beforeEach(() => {
  window.scrollTo = () => undefined;
  entendus = [];
  for (const nom of SOLLICITES) window.addEventListener(nom, noter);
  renderHook(() => useNavigation({ premierModule: 'module1', droits: droitsRole('proprietaire'), modeCollaborateur: false, surEntree: () => undefined }));
});
afterEach(() => {
  for (const nom of SOLLICITES) window.removeEventListener(nom, noter);
  cleanup();
  delete window.__talvorBackHandled;
});

function retour() {
  entendus = [];
  act(() => demanderRetour());
  expect(window.__talvorBackHandled).toBe(true);
  return entendus;
}

describe('retour dans l’espace de travail', () => {
  it('un visualiseur ou un calendrier présent à l’écran sans s’être inscrit n’est pas sollicité', () => {
    render(
      <>
        <div data-testid="visualiseur-a4-interne" />
        <div role="dialog" aria-label="Calendrier Date réunion" />
      </>,
    );
    expect(retour()).toEqual([EVENEMENTS_RETOUR.module]);
  });

  it('visualiseur, puis calendrier, puis écran du module : le premier ouvert prend la demande', () => {
    const visionneuse = vi.fn();
    const calendrier = vi.fn();
    const { rerender } = render(
      <>
        <Ouvert genre="calendrier" reculer={calendrier} />
        <Ouvert genre="visionneuse" reculer={visionneuse} />
      </>,
    );
    expect(retour()).toEqual([EVENEMENTS_RETOUR.visionneuse]);
    expect([visionneuse.mock.calls.length, calendrier.mock.calls.length]).toEqual([1, 0]);

    rerender(<Ouvert genre="calendrier" reculer={calendrier} />);
    expect(retour()).toEqual([EVENEMENTS_RETOUR.calendrier]);
    expect([visionneuse.mock.calls.length, calendrier.mock.calls.length]).toEqual([1, 1]);

    rerender(<></>);
    expect(retour()).toEqual([EVENEMENTS_RETOUR.module]);
  });

  it('un visualiseur inscrit qui ne prend pas la demande la laisse au suivant', () => {
    const retirer = registreOuverts.inscrire('visionneuse');
    try {
      render(<Ouvert genre="calendrier" reculer={() => undefined} />);
      expect(retour()).toEqual([EVENEMENTS_RETOUR.visionneuse, EVENEMENTS_RETOUR.calendrier]);
    } finally {
      retirer();
    }
  });
});
