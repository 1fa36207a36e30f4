// Typing into filled number and date boxes of the record form, with a real keyboard and real caret
// placement: a Tab into a box selects its text, a click puts the caret where it lands, and retyping one
// part of a finished date changes that part only.
import { afterEach, beforeAll, describe, expect, it } from 'vitest';
import type { Locator, Page } from 'playwright-core';
import { banc } from '../harness/demarrage';
import { attendreMessage, ouvrirModule, remplirReunion } from './outilsModule';

const b = banc({ largeur: 1366, hauteur: 900, capture: 'echec' });
let page: Page;
beforeAll(() => {
  page = b.page;
});

// Each scenario ends on the list, whatever became of the form it opened.
afterEach(async () => {
  const fermer = page.getByTestId('btn-fermer-vue-module');
  if (await fermer.isVisible()) await fermer.click();
  const abandonner = page.getByTestId('btn-abandonner-saisie');
  if (await abandonner.isVisible()) await abandonner.click();
  await page.getByTestId('liste-module1').waitFor();
});

/** Horizontal offset, inside the box, of the boundary after `avant` in its text. */
const decalageApres = (boite: Locator, avant: string) =>
  boite.evaluate((e: HTMLInputElement, t) => {
    const s = getComputedStyle(e);
    const ctx = document.createElement('canvas').getContext('2d')!;
    ctx.font = `${s.fontWeight} ${s.fontSize} ${s.fontFamily}`;
    return parseFloat(s.paddingLeft) + parseFloat(s.borderLeftWidth) + ctx.measureText(t).width;
  }, avant);

const selectionDe = (boite: Locator) => boite.evaluate((e: HTMLInputElement) => [e.selectionStart, e.selectionEnd]);

const offrandesStockees = () =>
  page.evaluate(async () => {
    const base = await new Promise<IDBDatabase>((ok, ko) => {
      const r = indexedDB.open('talvor_com_talvor_velisa');
      r.onsuccess = () => ok(r.result);
      r.onerror = () => ko(r.error);
    });
    const lignes = await new Promise<Record<string, unknown>[]>((ok, ko) => {
      const r = base.transaction('reunions_priere').objectStore('reunions_priere').getAll();
      r.onsuccess = () => ok(r.result as Record<string, unknown>[]);
      r.onerror = () => ko(r.error);
    });
    base.close();
    return lignes.map((l) => l.montant_verse);
  });

describe('cases numériques', () => {
  it('Tab dans une offrande remplie puis 20000 : 20 000 enregistré', async () => {
    await ouvrirModule(page, 'module1');
    await page.getByTestId('ajouter-module1').click();
    await remplirReunion(page, 'Marcher par la foi');
    await page.getByTestId('champ-date_reunion').fill('29/11/2026');
    await page.getByTestId('bouton-enregistrer').click();
    await attendreMessage(page, 'Enregistrement créé avec succès.');
    expect(await offrandesStockees()).toEqual([18500]);

    await page.getByTestId('liste-module1').getByTestId('modifier-ligne-module1').click();
    const montant = page.getByTestId('champ-montant_verse');
    expect(await montant.inputValue()).toBe('18 500');
    await page.getByTestId('champ-participants_presents').focus();
    await page.keyboard.press('Tab');
    expect(await montant.evaluate((e) => e === document.activeElement)).toBe(true);
    expect(await montant.inputValue()).toBe('18500');
    expect(await selectionDe(montant)).toEqual([0, 5]);
    await page.keyboard.type('20000');
    expect(await montant.inputValue()).toBe('20000');
    await page.getByTestId('bouton-enregistrer').click();
    await attendreMessage(page, 'Modifications enregistrées.');
    expect(await offrandesStockees()).toEqual([20000]);
  });

  it('un clic place le curseur là où il tombe, entre les chiffres groupés', async () => {
    await page.getByTestId('liste-module1').getByTestId('modifier-ligne-module1').click();
    const montant = page.getByTestId('champ-montant_verse');
    await montant.fill('20000');
    await page.getByTestId('champ-participants_presents').focus();
    expect(await montant.inputValue()).toBe('20 000');
    // Between "20 0" and "00": the third digit of the raw number.
    await montant.click({ position: { x: await decalageApres(montant, '20 0'), y: 12 } });
    expect(await montant.inputValue()).toBe('20000');
    expect(await selectionDe(montant)).toEqual([3, 3]);
    await page.keyboard.type('5');
    expect(await montant.inputValue()).toBe('200500');
    await page.getByTestId('champ-participants_presents').focus();
    expect(await montant.inputValue()).toBe('200 500');
  });
});

describe('date', () => {
  /** Double-clicks the part of the date that follows `avant`, as a user picks the month or the year. */
  async function doubleClicApres(boite: Locator, avant: string) {
    await boite.dblclick({ position: { x: (await decalageApres(boite, avant)) + 3, y: 12 } });
  }

  it.each([
    ['le mois', '29/1', '12', '29/12/2026', 5],
    ['le jour', '2', '05', '05/11/2026', 2],
    ['l’année', '29/11/20', '2027', '29/11/2027', 10],
  ])('retaper %s de 29/11/2026 ne change que lui', async (_nom, avant, frappe, attendu, curseur) => {
    await page.getByTestId('ajouter-module1').click();
    const date = page.getByTestId('champ-date_reunion');
    await date.fill('29/11/2026');
    await doubleClicApres(date, avant);
    await page.keyboard.type(frappe);
    expect(await date.inputValue()).toBe(attendu);
    expect(await selectionDe(date)).toEqual([curseur, curseur]);
  });

  it('taper à la fin suit le masque ; retaper un chiffre au milieu le remplace', async () => {
    await page.getByTestId('ajouter-module1').click();
    const date = page.getByTestId('champ-date_reunion');
    await date.fill('');
    await date.focus();
    await page.keyboard.type('29112026');
    expect(await date.inputValue()).toBe('29/11/2026');
    expect(await selectionDe(date)).toEqual([10, 10]);
    // Caret after the first digit of the month, then the old digit erased and a new one typed.
    await date.click({ position: { x: await decalageApres(date, '29/1'), y: 12 } });
    await page.keyboard.press('Backspace');
    expect(await date.inputValue()).toBe('29/1/2026');
    expect(await selectionDe(date)).toEqual([3, 3]);
    await page.keyboard.type('0');
    expect(await date.inputValue()).toBe('29/01/2026');
    expect(await selectionDe(date)).toEqual([4, 4]);
  });
});
