// Back stack, back protocol, themes, layouts and rights in Chromium, with screenshots of the main screens.
import { beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { capture } from '../harness/chromium';
import { banc } from '../harness/demarrage';
import { ajouterCompte, classesRacine, deverrouiller, themeRacine } from './outilsShell';
import { changerTaille } from './taille';

const b = banc({
  largeur: 1920,
  hauteur: 1080,
  preparer: async (p) => {
    await p.getByTestId('charger-exemples-accueil').click();
    await p.waitForFunction(() => document.querySelector('[data-testid="kpi-total-fiches"]')?.textContent === '10');
  },
});
let page: Page;
beforeAll(() => {
  page = b.page;
});

const ecranCourant = (p: Page) =>
  p.evaluate(() => {
    const el = document.querySelector('[data-testid="accueil"], [data-testid^="module-"], [data-testid^="ecran-"]');
    return el?.getAttribute('data-testid') ?? '';
  });

describe('navigation', () => {
  it('retour sur l’accueil sans historique ne fait rien et reste dans l’application', async () => {
    const handled = await page.evaluate(() => {
      window.__talvorBackHandled = false;
      window.dispatchEvent(new Event('talvor-back'));
      return window.__talvorBackHandled;
    });
    expect(handled).toBe(true);
    expect(await ecranCourant(page)).toBe('accueil');
  });

  it('41 navigations gardent les 40 dernières entrées', async () => {
    await page.getByTestId('acces-module2').click();
    expect(await ecranCourant(page)).toBe('module-module2');
    for (let i = 0; i < 41; i++) await page.getByTestId(i % 2 === 0 ? 'nav-journal' : 'nav-apropos').click();
    // The 41st went to the journal; navigating to the screen already shown adds nothing.
    await page.getByTestId('nav-journal').click();
    for (let i = 0; i < 40; i++) await page.getByTestId('btn-retour-contextuel').click();
    expect(await ecranCourant(page)).toBe('ecran-journal');
    // The oldest entries (home, then module2) were dropped: the last back falls back to home.
    await page.getByTestId('btn-retour-contextuel').click();
    expect(await ecranCourant(page)).toBe('accueil');
  });

  it('le retour après « Accueil » (remise à zéro) ne revient pas à l’écran d’avant', async () => {
    await page.getByTestId('nav-journal').click();
    await page.getByTestId('btn-accueil-contextuel').click();
    await page.getByTestId('nav-apropos').click();
    await page.getByTestId('btn-retour-contextuel').click();
    expect(await ecranCourant(page)).toBe('accueil');
  });

  it('le geste retour du navigateur (popstate) passe par le même protocole', async () => {
    await page.getByTestId('nav-apropos').click();
    await page.goBack();
    await page.waitForFunction(() => !!document.querySelector('[data-testid="accueil"]'));
    expect(page.url()).toBe(b.serveur.url);
  });
});

describe('écrans et thèmes', () => {
  it('journal : 80 entrées au plus, vérification de toute la chaîne', async () => {
    await page.getByTestId('nav-journal').click();
    await page.getByTestId('table-journal').waitFor();
    await page.getByTestId('btn-verifier-journal').click();
    await page.getByTestId('resultat-journal').waitFor();
    expect(await page.getByTestId('resultat-journal').textContent()).toMatch(/^Chaîne SHA-256 intacte \(\d+ entrées\)\.$/);
    await capture(page, 'journal-clair-1920');
  });

  it('paramètres et à propos en clair', async () => {
    await page.getByTestId('bouton-parametres').click();
    await page.getByTestId('ecran-parametres').waitFor();
    await capture(page, 'parametres-clair-1920');
    await page.getByTestId('param-tab-affichage').click();
    expect(await page.getByTestId('bloc-identite').count()).toBe(0);
    await page.getByTestId('param-tab-affichage').click();
    expect(await page.getByTestId('bloc-identite').count()).toBe(1);
    await page.getByTestId('nav-apropos').click();
    await capture(page, 'apropos-clair-1920');
  });

  it('le thème sombre survit au verrouillage et au déverrouillage', async () => {
    await page.getByTestId('nav-accueil').click();
    await page.getByTestId('bouton-theme').click();
    expect(await themeRacine(page)).toBe('sombre');
    await capture(page, 'accueil-sombre-1920');
    await page.getByTestId('nav-journal').click();
    await capture(page, 'journal-sombre-1920');
    await page.getByTestId('bouton-parametres').click();
    await capture(page, 'parametres-sombre-1920');
    await page.getByTestId('bouton-verrouiller').click();
    await page.getByTestId('ecran-verrouillage').waitFor();
    expect(await themeRacine(page)).toBe('sombre');
    await capture(page, 'verrouillage-sombre');
    await deverrouiller(page, 'admin01', '123456');
    expect(await themeRacine(page)).toBe('sombre');
    await page.getByTestId('bouton-theme').click();
  });

  it('un lecteur ne voit ni le bouton Paramètres ni le chargement des exemples', async () => {
    await ajouterCompte(page, 'lecteur1', 'lecteur', '246810');
    await page.getByTestId('bouton-verrouiller').click();
    await page.getByTestId('ecran-verrouillage').waitFor();
    // The lock screen offers the accounts as they are now, the new one included.
    await page.getByTestId('verrou-compte').selectOption('lecteur1');
    await page.getByTestId('verrou-pin').fill('246810');
    await page.getByTestId('btn-deverrouiller').click();
    await page.getByTestId('accueil').waitFor({ timeout: 60000 });
    expect(await page.getByTestId('bouton-parametres').count()).toBe(0);
    expect(await page.getByTestId('nav-journal').count()).toBe(0);
    expect(await page.getByTestId('charger-exemples-accueil').count()).toBe(0);
    await page.getByTestId('bouton-verrouiller').click();
    await page.getByTestId('ecran-verrouillage').waitFor();
  });
});

describe('dispositions', () => {
  it('639 px est un téléphone, 640 px une tablette', async () => {
    await deverrouiller(page, 'admin01', '123456');
    await changerTaille(page, { width: 639, height: 800 });
    await page.waitForFunction(() => document.documentElement.classList.contains('talvor-apk-phone'));
    expect(await page.getByTestId('barre-navigation-bas').count()).toBe(1);
    expect(await page.getByTestId('bouton-theme').count()).toBe(0);
    await changerTaille(page, { width: 640, height: 800 });
    await page.waitForFunction(() => !document.documentElement.classList.contains('talvor-apk-phone'));
    expect(await page.getByTestId('barre-navigation-bas').count()).toBe(0);
    expect(await page.getByRole('navigation', { name: 'Navigation principale' }).count()).toBe(1);
    expect(await classesRacine(page)).not.toContain('talvor-apk-phone');
  });

  it('téléphone 360 × 640 : écrans, tiroirs et thème sombre', async () => {
    await changerTaille(page, { width: 360, height: 640 });
    await page.waitForFunction(() => document.documentElement.classList.contains('talvor-apk-phone'));
    await capture(page, 'accueil-telephone-clair');
    await page.getByTestId('bouton-menu-mobile').click();
    await page.getByTestId('drawer-modules').waitFor();
    await capture(page, 'tiroir-modules-telephone');
    await page.keyboard.press('Escape');
    expect(await page.getByTestId('drawer-modules').count()).toBe(0);
    await page.getByTestId('btn-nav-plus').click();
    await page.getByTestId('drawer-plus').waitFor();
    await capture(page, 'tiroir-plus-telephone');
    // A back request closes the drawer first.
    await page.evaluate(() => window.dispatchEvent(new Event('talvor-back')));
    expect(await page.getByTestId('drawer-plus').count()).toBe(0);
    await page.getByTestId('btn-nav-plus').click();
    await page.getByText('Mode sombre').click();
    expect(await themeRacine(page)).toBe('sombre');
    await capture(page, 'accueil-telephone-sombre');
    await page.getByTestId('bouton-menu-mobile').click();
    await page.getByTestId('drawer-parametres').click();
    await page.getByTestId('ecran-parametres').waitFor();
    await capture(page, 'parametres-telephone-sombre');
  });
});
