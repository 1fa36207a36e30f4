// The settings tab row in Chromium: its four tabs in order, each showing its block alone, the same tab
// or "Tout afficher" showing them all again.
import { beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { capture } from '../harness/chromium';
import { banc } from '../harness/demarrage';

const b = banc({ largeur: 1366, hauteur: 900, capture: 'echec' });
let page: Page;
beforeAll(() => {
  page = b.page;
});

const BLOCS = ['bloc-identite', 'bloc-visuels', 'bloc-orientation-parametres', 'bloc-affichage'];
const blocsVisibles = () =>
  page.evaluate((ids) => ids.filter((id) => document.querySelector(`[data-testid="${id}"]`)), BLOCS);

describe('onglets des paramètres', () => {
  it('Identité, Visuels A4, Orientation, Affichage ; l’orientation se choisit et se rétablit', async () => {
    await page.getByTestId('bouton-parametres').click();
    const onglets = page.getByRole('tablist', { name: 'Rubriques des paramètres' }).getByRole('tab');
    expect(await onglets.allInnerTexts()).toEqual(['Identité', 'Visuels A4', 'Orientation', 'Affichage']);
    expect(await onglets.evaluateAll((l) => l.map((e) => e.getAttribute('data-testid')))).toEqual([
      'param-tab-identite',
      'param-tab-visuels',
      'param-tab-orientation',
      'param-tab-affichage',
    ]);
    expect(await blocsVisibles()).toEqual(BLOCS);

    await page.getByTestId('param-tab-orientation').click();
    expect(await blocsVisibles()).toEqual(['bloc-orientation-parametres']);
    expect(await page.getByTestId('param-tab-orientation').getAttribute('aria-selected')).toBe('true');
    const bloc = page.getByTestId('bloc-orientation-parametres');
    expect(await bloc.getByRole('heading').innerText()).toBe('Orientation par défaut des impressions et exports PDF');
    expect(await bloc.innerText()).toContain('Fiches individuelles');
    // Recommended orientations at first; a choice is stored and confirmed, the reset brings them back.
    const coche = (id: string) => page.getByTestId(id).getAttribute('aria-checked');
    expect(await coche('param-orientation-fiche-portrait')).toBe('true');
    expect(await coche('param-orientation-liste-landscape')).toBe('true');
    expect(await coche('param-orientation-vierge-landscape')).toBe('true');
    await page.getByTestId('param-orientation-liste-portrait').click();
    await page.getByTestId('message-parametres').getByText('Orientation des états récapitulatifs enregistrée : Portrait.').waitFor();
    expect(await coche('param-orientation-liste-portrait')).toBe('true');
    expect(await page.evaluate(() => JSON.parse(localStorage.getItem('talvor-doc-orientation-v1') ?? '{}'))).toMatchObject({ liste: 'portrait', derniere: 'portrait' });
    await page.getByTestId('btn-reset-orientation').click();
    await page.getByTestId('message-parametres').getByText(/^Orientations recommandées rétablies/).waitFor();
    expect(await coche('param-orientation-liste-landscape')).toBe('true');
    await capture(page, 'parametres-onglet-orientation');

    await page.getByTestId('param-tab-tous').click();
    expect(await blocsVisibles()).toEqual(BLOCS);
    await page.getByTestId('param-tab-orientation').click();
    await page.getByTestId('param-tab-orientation').click();
    expect(await blocsVisibles()).toEqual(BLOCS);
    expect(await page.getByTestId('param-tab-tous').count()).toBe(0);
  });
});
