// Settings, journal and inactivity locking in Chromium.
import { beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { banc } from '../harness/demarrage';

// 1×1 transparent PNG.
const PNG = Buffer.from('iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAQAAAC1HAwCAAAAC0lEQVR42mNkYAAAAAYAAjCB0C8AAAAASUVORK5CYII=', 'base64');

const b = banc({ largeur: 1280, hauteur: 900, horloge: true });
let page: Page;
beforeAll(() => {
  page = b.page;
});

const message = (p: Page) => p.getByTestId('message-parametres').locator('span').textContent();

describe('paramètres', () => {
  it('le pays RDC réécrit devise et mentions ; l’identité s’enregistre et se journalise', async () => {
    await page.getByTestId('bouton-parametres').click();
    await page.getByTestId('param-pays').selectOption('CD');
    expect(await page.locator('textarea').first().inputValue()).toBe('République démocratique du Congo\nDevise : CDF (CDF)');
    await page.getByTestId('param-enregistrer-identite').click();
    await page.getByTestId('message-parametres').waitFor();
    expect(await message(page)).toBe('Identité et préférences documentaires enregistrées.');
    await page.getByTestId('nav-accueil').click();
    expect(await page.locator('.talvor-ligne-session').textContent()).toContain('République démocratique du Congo · CDF');
  });

  it('import d’un logo : activé et prévisualisé ; un fichier illisible est refusé', async () => {
    await page.getByTestId('bouton-parametres').click();
    await page.getByTestId('param-import-logo').setInputFiles({ name: 'logo.png', mimeType: 'image/png', buffer: PNG });
    await page.getByAltText('Aperçu logo').waitFor();
    expect(await message(page)).toBe('Visuel importé et activé pour vos documents A4.');
    expect(await page.getByTestId('param-case-logo').isChecked()).toBe(true);
    await page.getByTestId('param-import-cachet').setInputFiles({ name: 'notes.txt', mimeType: 'text/plain', buffer: Buffer.from('x') });
    await page.waitForFunction(() => document.querySelector('[data-testid="message-parametres"]')?.textContent?.includes('Impossible'));
    expect(await message(page)).toBe('Impossible de charger ce fichier image.');
    await page.getByTestId('param-case-logo').uncheck();
    expect(await page.getByAltText('Aperçu logo').count()).toBe(1);
    await page.getByTestId('param-retour-manuscrit').click();
    await page.waitForFunction(() => document.querySelector('[data-testid="message-parametres"]')?.textContent?.includes('manuscrit'));
  });

  it('les curseurs changent les formulaires à l’instant et la valeur est gardée après rechargement', async () => {
    const hauteur = () => page.evaluate(() => document.documentElement.style.getPropertyValue('--talvor-field-height'));
    await page.getByTestId('param-hauteur').fill('52');
    expect(await hauteur()).toBe('52px');
    expect(await page.getByText('Hauteur (52 px)').count()).toBe(1);
    await page.reload();
    await page.getByTestId('accueil').waitFor();
    expect(await hauteur()).toBe('52px');
    await page.getByTestId('bouton-parametres').click();
    await page.getByTestId('param-affichage-defaut').click();
    expect(await hauteur()).toBe('44px');
  });

  it('générer puis effacer les exemples', async () => {
    await page.getByTestId('param-generer-exemples').click();
    await page.waitForFunction(() => document.querySelector('[data-testid="message-parametres"]')?.textContent?.includes('créés'));
    expect(await message(page)).toBe('10 exemples créés.');
    await page.getByTestId('param-effacer-exemples').click();
    await page.waitForFunction(() => document.querySelector('[data-testid="message-parametres"]')?.textContent?.includes('supprimés'));
    expect(await message(page)).toBe('10 exemples supprimés (vos fiches réelles sont préservées).');
  });
});

describe('journal', () => {
  it('copie l’empreinte intégrale et affiche « Copié » 1,8 s', async () => {
    await b.session.contexte().grantPermissions(['clipboard-read', 'clipboard-write'], { origin: b.serveur.url });
    await page.getByTestId('nav-journal').click();
    const bouton = page.getByTestId('table-journal').locator('tbody tr').first().locator('button');
    const titre = (await bouton.getAttribute('title')) ?? '';
    expect(titre).toMatch(/^Copier l'empreinte intégrale : [0-9a-f]{64}$/);
    await bouton.click();
    await bouton.getByText('Copié').waitFor();
    expect(await page.evaluate(() => navigator.clipboard.readText())).toBe(titre.slice(-64));
    // The page clock also runs in real time: check well inside and well past the 1.8 s.
    await page.clock.runFor(1000);
    expect(await bouton.getByText('Copié').count()).toBe(1);
    await page.clock.runFor(1000);
    expect(await bouton.getByText('Copié').count()).toBe(0);
  });
});

describe('verrouillage automatique', () => {
  it('15 minutes sans saisie verrouillent dans les 15 secondes qui suivent', async () => {
    await page.getByTestId('nav-accueil').click();
    await page.clock.runFor(15 * 60_000 - 20_000);
    expect(await page.getByTestId('accueil').count()).toBe(1);
    await page.clock.runFor(35_000);
    await page.getByTestId('ecran-verrouillage').waitFor();
    expect(await page.getByTestId('raison-verrouillage').textContent()).toBe("Verrouillage automatique après 15 minutes d'inactivité.");
    await page.getByTestId('verrou-compte').fill('admin01');
    await page.getByTestId('verrou-pin').fill('123456');
    await page.getByTestId('btn-deverrouiller').click();
    await page.getByTestId('accueil').waitFor({ timeout: 60000 });
  });

  it('une page cachée 15 minutes se verrouille en redevenant visible', async () => {
    const visibilite = (etat: 'hidden' | 'visible') =>
      page.evaluate((e) => {
        Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => e });
        document.dispatchEvent(new Event('visibilitychange'));
      }, etat);
    await visibilite('hidden');
    // A key pressed meanwhile keeps the inactivity watch quiet: only the background rule applies.
    await page.clock.runFor(14 * 60_000);
    await page.keyboard.press('Shift');
    await page.clock.runFor(60_000);
    await visibilite('visible');
    await page.getByTestId('ecran-verrouillage').waitFor();
    expect(await page.getByTestId('raison-verrouillage').textContent()).toBe('Verrouillage automatique après 15 minutes en arrière-plan.');
  });
});
