// @vitest-environment jsdom
import { act, cleanup, render } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import {
  calendrierFerme,
  demanderRetour,
  EVENEMENTS_RETOUR,
  RegistreOuverts,
  useOuvertDansRegistre,
  visionneuseAnnule,
  type GenreOuvert,
} from './retour';

afterEach(() => {
  cleanup();
  delete window.__talvorBackHandled;
});

function Ouvert({ genre, reculer, registre }: { genre: GenreOuvert; reculer: () => void; registre: RegistreOuverts }) {
  useOuvertDansRegistre(genre, reculer, registre);
  return null;
}

describe('registre de ce qui est ouvert', () => {
  it('compte les marques par genre ; chaque retrait ne vaut qu’une fois', () => {
    const r = new RegistreOuverts();
    const a = r.inscrire('visionneuse');
    const b = r.inscrire('visionneuse');
    expect([r.estOuvert('visionneuse'), r.estOuvert('calendrier')]).toEqual([true, false]);
    a();
    a();
    expect(r.estOuvert('visionneuse')).toBe(true);
    b();
    expect(r.estOuvert('visionneuse')).toBe(false);
  });

  it.each([
    ['visionneuse', EVENEMENTS_RETOUR.visionneuse],
    ['calendrier', EVENEMENTS_RETOUR.calendrier],
  ] as const)('%s : inscrit tant qu’il est monté, son événement le fait reculer et consomme la demande', (genre, nom) => {
    const registre = new RegistreOuverts();
    const reculer = vi.fn();
    const vue = render(<Ouvert genre={genre} reculer={reculer} registre={registre} />);
    expect(registre.estOuvert(genre)).toBe(true);

    window.__talvorBackHandled = false;
    const ev = new Event(nom, { cancelable: true });
    act(() => void window.dispatchEvent(ev));
    expect(reculer).toHaveBeenCalledOnce();
    expect(ev.defaultPrevented).toBe(true);
    expect(window.__talvorBackHandled).toBe(true);

    vue.unmount();
    expect(registre.estOuvert(genre)).toBe(false);
    window.dispatchEvent(new Event(nom, { cancelable: true }));
    expect(reculer).toHaveBeenCalledOnce();
  });

  it('la visionneuse et le calendrier ne sont sollicités que s’ils sont inscrits', () => {
    const registre = new RegistreOuverts();
    const entendus: string[] = [];
    const noter = (e: Event) => entendus.push(e.type);
    window.addEventListener(EVENEMENTS_RETOUR.visionneuse, noter);
    window.addEventListener(EVENEMENTS_RETOUR.calendrier, noter);
    try {
      expect([visionneuseAnnule(registre), calendrierFerme(registre)]).toEqual([null, false]);
      expect(entendus).toEqual([]);
      const vue = render(
        <>
          <Ouvert genre="visionneuse" reculer={() => undefined} registre={registre} />
          <Ouvert genre="calendrier" reculer={() => undefined} registre={registre} />
        </>,
      );
      expect([visionneuseAnnule(registre), calendrierFerme(registre)]).toEqual([true, true]);
      expect(entendus).toEqual([EVENEMENTS_RETOUR.visionneuse, EVENEMENTS_RETOUR.calendrier]);
      vue.unmount();
    } finally {
      window.removeEventListener(EVENEMENTS_RETOUR.visionneuse, noter);
      window.removeEventListener(EVENEMENTS_RETOUR.calendrier, noter);
    }
  });

  it('une demande de retour baisse le drapeau avant de partir, pour que l’hôte lise la réponse du shell', () => {
    window.__talvorBackHandled = true;
    const vu: (boolean | undefined)[] = [];
    const ecoute = () => vu.push(window.__talvorBackHandled);
    window.addEventListener(EVENEMENTS_RETOUR.demande, ecoute);
    demanderRetour();
    window.removeEventListener(EVENEMENTS_RETOUR.demande, ecoute);
    expect(vu).toEqual([false]);
    expect(window.__talvorBackHandled).toBe(false);
  });
});
