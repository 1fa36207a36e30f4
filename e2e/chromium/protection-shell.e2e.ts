// Leaving a module form with unsaved input, by every route, asks first.
import { beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { capture } from '../harness/chromium';
import { banc } from '../harness/demarrage';
import { changerTaille } from './taille';

const b = banc({ largeur: 1280, hauteur: 800 });
let page: Page;
beforeAll(() => {
  page = b.page;
});

async function formulaireModifie(p: Page) {
  if ((await p.getByTestId('champ-conducteur_louange').count()) === 0) {
    await p.getByTestId('nav-module1').click();
    await p.getByTestId('ajouter-module1').click();
  }
  await p.getByTestId('champ-conducteur_louange').fill('Frère Josué');
}

describe('protection de la saisie', () => {
  it.each([
    ['la barre latérale', (p: Page) => p.getByTestId('nav-journal').click()],
    ['le menu des modules', async (p: Page) => {
      await changerTaille(p, { width: 800, height: 800 });
      await p.getByTestId('bouton-menu-mobile').click();
      await p.getByTestId('drawer-modules').getByText('Tableau de bord').click();
    }],
  ])('quitter par %s ouvre le dialogue ; « Continuer la saisie » garde le formulaire', async (_, partir) => {
    await changerTaille(page, { width: 1280, height: 800 });
    await formulaireModifie(page);
    await partir(page);
    await page.getByTestId('modal-protection-nav').waitFor();
    expect(await page.getByRole('dialog', { name: 'Quitter le formulaire en cours' }).count()).toBe(1);
    expect(await page.getByTestId('drawer-modules').count()).toBe(0);
    await capture(page, 'protection-navigation');
    await page.getByRole('button', { name: 'Continuer la saisie' }).click();
    expect(await page.getByTestId('modal-protection-nav').count()).toBe(0);
    expect(await page.getByTestId('champ-conducteur_louange').inputValue()).toBe('Frère Josué');
  });

  it('« Quitter sans enregistrer » mène où l’on allait', async () => {
    await changerTaille(page, { width: 1280, height: 800 });
    await formulaireModifie(page);
    await page.getByTestId('nav-apropos').click();
    await page.getByRole('button', { name: 'Quitter sans enregistrer' }).click();
    await page.getByTestId('ecran-apropos').waitFor();
    // Coming back to the module shows its list, not the abandoned form.
    await page.getByTestId('nav-module1').click();
    await page.getByTestId('ajouter-module1').waitFor();
  });

  it('rouvrir le module affiché ramène à sa liste', async () => {
    await page.getByTestId('nav-module3').click();
    await page.getByTestId('ajouter-module3').click();
    await page.getByTestId('champ-nom_complet').waitFor();
    await page.getByTestId('nav-module3').click();
    await page.getByTestId('ajouter-module3').waitFor();
    expect(await page.getByTestId('champ-nom_complet').count()).toBe(0);
  });

  it('le mode formation montre son bandeau jusqu’au retour au mode opérationnel', async () => {
    await page.getByTestId('nav-module2').click();
    await page.getByTestId('ajouter-module2').click();
    await page.getByRole('button', { name: "S'entraîner sur ce formulaire" }).click();
    await page.getByText('Mode formation — Données fictives isolées').waitFor();
    await capture(page, 'mode-formation', false);
    await page.getByRole('button', { name: 'Revenir au mode opérationnel' }).click();
    expect(await page.getByText('Mode formation — Données fictives isolées').count()).toBe(0);
    await page.getByTestId('nav-module1').click();
  });

  it('au téléphone, la barre du bas se cache pendant la saisie et pendant le formulaire', async () => {
    await changerTaille(page, { width: 360, height: 640 });
    await page.getByTestId('barre-navigation-bas').waitFor();
    const clavier = () => page.evaluate(() => document.documentElement.classList.contains('talvor-kb-open'));
    await page.getByTestId('recherche-module1').focus();
    expect(await clavier()).toBe(true);
    expect(await page.getByTestId('barre-navigation-bas').isVisible()).toBe(false);
    await page.getByTestId('recherche-module1').blur();
    await page.waitForFunction(() => !document.documentElement.classList.contains('talvor-kb-open'));
    expect(await page.getByTestId('barre-navigation-bas').isVisible()).toBe(true);
    await page.getByTestId('ajouter-module1').click();
    await page.waitForFunction(() => !document.querySelector('[data-testid="barre-navigation-bas"]'));
    await capture(page, 'module-formulaire-telephone');
  });
});
