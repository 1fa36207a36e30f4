// Module screen on a phone (390 × 844, touch) in Chromium: compact list, short headings and statuses,
// totals row, row-actions sheet, form pairs, calendar panel and the shell's back request.
import { beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { capture } from '../harness/chromium';
import { banc } from '../harness/demarrage';
import { chargerExemples, ouvrirModule } from './outilsModule';

const b = banc({ largeur: 390, hauteur: 844, tactile: true, capture: 'echec-tel', preparer: chargerExemples });
let page: Page;
beforeAll(() => {
  page = b.page;
});

const entetes = async (id: string) => {
  const cases = page.getByTestId(`liste-${id}`).locator('thead th');
  await cases.first().waitFor();
  return cases.evaluateAll((ths) => ths.map((t) => t.textContent ?? ''));
};

const retourShell = () => page.evaluate(() => window.dispatchEvent(new Event('talvor-back')));

describe('liste au téléphone', () => {
  it('module1 : Réf., Date, Statut, sans ligne de totaux', async () => {
    await ouvrirModule(page, 'module1');
    expect(await entetes('module1')).toEqual(['', 'Réf.', 'Date', 'Statut', '']);
    expect(await page.getByTestId('ligne-totaux-module1').count()).toBe(0);
    expect(await page.getByTestId('liste-module1').getByText('EX', { exact: true }).count()).toBe(2);
    await capture(page, 'module1-liste-telephone');
  });

  it('module5 : Réf., Montant, Statut et le total des montants listés', async () => {
    await ouvrirModule(page, 'module5');
    expect(await entetes('module5')).toEqual(['', 'Réf.', 'Montant', 'Statut', '']);
    const totaux = page.getByTestId('ligne-totaux-module5');
    expect(await totaux.innerText()).toMatch(/^\s*Total \(2\)\s+28 500 FCFA\s*$/);
    const badge = page.getByTestId('liste-module5').getByText('Justificatif', { exact: true });
    expect(await badge.getAttribute('title')).toBe('Justificatif joint');
    await capture(page, 'module5-liste-telephone');
    await page.getByTestId('filtre-module5').selectOption('Validée');
    expect(await totaux.innerText()).toMatch(/^\s*Total \(1\)\s+18 500 FCFA\s*$/);
    await page.getByTestId('filtre-module5').selectOption('TOUS');
  });

  it('« ⋮ » ouvre la feuille d’actions ; le retour du shell la ferme puis quitte la fiche', async () => {
    await page.getByTestId('btn-actions-ligne-module5').first().click();
    const feuille = page.getByTestId('menu-actions-ligne-module5');
    await feuille.waitFor();
    expect(await feuille.innerText()).toMatch(/^‹ Retour\s+ex-module5-\d\s+Fermer/);
    await capture(page, 'module5-actions-ligne');
    await retourShell();
    expect(await feuille.count()).toBe(0);
    await page.getByTestId('btn-actions-ligne-module5').first().click();
    await page.getByTestId('action-ouvrir-module5').click();
    await page.getByTestId('fiche-module5').waitFor();
    await retourShell();
    await page.getByTestId('liste-module5').waitFor();
  });
});

describe('formulaire au téléphone', () => {
  it('la référence et la date partagent une ligne ; le calendrier se ferme par le retour', async () => {
    await page.getByTestId('ajouter-module5').click();
    const boite = (cle: string) => page.getByTestId(`champ-${cle}`).evaluate((e) => {
      const b = e.closest('.talvor-champ')!.getBoundingClientRect();
      return { haut: Math.round(b.top), largeur: Math.round(b.width) };
    });
    const [ref, dateBoite, sens, rubrique, donateur] = await Promise.all(
      ['numero_piece', 'date_mouvement', 'type_mouvement', 'categorie_caisse', 'beneficiaire_donateur'].map(boite),
    );
    expect(ref.haut).toBe(dateBoite.haut);
    // "Entrée (Offrande / Don)" cannot show whole in half a phone row: the list takes a row of its own.
    expect(rubrique.haut).toBeGreaterThan(sens.haut);
    expect(Math.abs(ref.largeur - dateBoite.largeur)).toBeLessThanOrEqual(1);
    expect(donateur.largeur).toBeGreaterThan(ref.largeur * 1.8);

    // Two taps less than 320 ms apart select the part of the date under the finger.
    const date = page.getByTestId('champ-date_mouvement');
    await date.fill('29/11/2026');
    await date.blur();
    const x = await date.evaluate((e: HTMLInputElement) => {
      const s = getComputedStyle(e);
      const ctx = document.createElement('canvas').getContext('2d')!;
      ctx.font = `${s.fontSize} ${s.fontFamily}`;
      return parseFloat(s.paddingLeft) + parseFloat(s.borderLeftWidth) + ctx.measureText('29/11/2').width;
    });
    await date.tap({ position: { x, y: 12 } });
    await date.tap({ position: { x, y: 12 } });
    expect(await date.evaluate((e: HTMLInputElement) => [e.selectionStart, e.selectionEnd])).toEqual([6, 10]);

    await page.getByRole('button', { name: 'Ouvrir le calendrier pour Date opération' }).click();
    const calendrier = page.getByRole('dialog', { name: 'Calendrier Date opération' });
    await calendrier.waitFor();
    await capture(page, 'module5-calendrier-telephone');
    await retourShell();
    expect(await calendrier.count()).toBe(0);
    // The date was typed: the back request asks before leaving.
    await retourShell();
    await page.getByTestId('modal-protection-saisie').waitFor();
    await page.getByTestId('btn-abandonner-saisie').click();
    await page.getByTestId('liste-module5').waitFor();
  });
});
