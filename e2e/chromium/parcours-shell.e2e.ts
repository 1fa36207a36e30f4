// First start, examples, lock and unlock, reload and restart, in Chromium on the no-host page.
import { beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { capture } from '../harness/chromium';
import { banc } from '../harness/demarrage';

const b = banc({ largeur: 1366, hauteur: 860, premierDemarrage: false });
let page: Page;
beforeAll(() => {
  page = b.page;
});

async function taperPin(p: Page, pin: string) {
  for (const chiffre of pin) await p.getByRole('group', { name: 'Clavier numérique PIN' }).getByRole('button', { name: chiffre, exact: true }).click();
}

describe('parcours du propriétaire', () => {
  it('première mise en service puis tableau de bord', async () => {
    await page.getByTestId('init-identifiant').fill('Admin01');
    await page.getByTestId('init-pin').fill('123456');
    await page.getByTestId('init-etape-2').click();
    await page.getByTestId('init-structure').fill('Groupe de prière Béthel');
    await capture(page, 'initialisation-etape2');
    await page.getByTestId('init-creer').click();
    await page.getByTestId('accueil').waitFor({ timeout: 60000 });
    await expect(page.getByRole('heading', { level: 1 }).first().textContent()).resolves.toContain('Tableau de bord — Groupe de prière Béthel');
    expect(await page.getByTestId('kpi-total-fiches').textContent()).toBe('0');
  });

  it('charge les exemples : 2 par module, 10 au total, bouton retiré', async () => {
    await page.getByTestId('charger-exemples-accueil').click();
    await page.waitForFunction(() => document.querySelector('[data-testid="kpi-total-fiches"]')?.textContent === '10');
    for (const id of ['module1', 'module2', 'module3', 'module4', 'module5']) {
      expect(await page.getByTestId(`badge-${id}`).textContent()).toBe('2');
    }
    expect(await page.getByTestId('charger-exemples-accueil').count()).toBe(0);
    await capture(page, 'accueil-clair');
  });

  it('verrouille, refuse un PIN faux (points rouges, case vide) puis déverrouille par admin01', async () => {
    await page.getByTestId('bouton-verrouiller').click();
    await page.getByTestId('ecran-verrouillage').waitFor();
    expect(await page.getByTestId('raison-verrouillage').textContent()).toBe('Session verrouillée manuellement.');
    await page.getByTestId('verrou-compte').fill('admin01');
    await taperPin(page, '654321');
    await page.getByRole('button', { name: 'OK', exact: true }).click();
    await page.getByTestId('message-verrouillage').waitFor({ timeout: 60000 });
    expect(await page.getByTestId('message-verrouillage').textContent()).toBe('Code PIN incorrect. Veuillez réessayer.');
    expect(await page.getByTestId('verrou-pin').inputValue()).toBe('');
    expect(await page.getByTestId('points-pin').getAttribute('class')).toContain('talvor-points-erreur');
    expect(await page.getByTestId('etat-pin').textContent()).toBe('Code PIN erroné — saisissez vos 6 chiffres');
    await capture(page, 'verrouillage-erreur');
    await taperPin(page, '1');
    expect(await page.getByTestId('points-pin').getAttribute('class')).not.toContain('talvor-points-erreur');
    await taperPin(page, '23456');
    await page.getByTestId('btn-deverrouiller').click();
    await page.getByTestId('accueil').waitFor({ timeout: 60000 });
  });

  it('un rechargement garde la session, un redémarrage demande le PIN', async () => {
    await page.reload();
    await page.waitForFunction(() => !document.querySelector('.talvor-chargement'));
    expect(await page.getByTestId('accueil').count()).toBe(1);
    await b.session.redemarrer();
    page = await b.session.ouvrir(b.serveur.url);
    await page.getByTestId('ecran-verrouillage').waitFor();
    expect(await page.getByTestId('raison-verrouillage').textContent()).toBe(
      'Saisissez votre code PIN à 6 chiffres pour accéder à vos données locales.',
    );
    await capture(page, 'verrouillage-clair');
    // A back gesture on the lock screen is consumed: the page stays on it.
    await page.goBack();
    expect(page.url()).toBe(b.serveur.url);
    expect(await page.evaluate(() => window.__talvorBackHandled)).toBe(true);
    expect(await page.getByTestId('ecran-verrouillage').count()).toBe(1);
  });
});
