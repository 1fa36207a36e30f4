// Steps shared by the module-screen Chromium scenarios.
import type { Page } from 'playwright-core';

/** Opens a module from the side bar, or on phones from the modules drawer. */
export async function ouvrirModule(page: Page, id: string) {
  await page.waitForFunction(() => !document.querySelector('.talvor-chargement'));
  // After a viewport change the shell swaps side bar and drawer button on a later frame:
  // let it settle so the side-bar entry is not clicked while it is being removed.
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  const nav = page.getByTestId(`nav-${id}`);
  const parBarre = (await nav.isVisible()) && (await nav.click({ timeout: 5000 }).then(() => true, () => false));
  if (!parBarre) {
    await page.getByTestId('bouton-menu-mobile').click();
    await page.getByTestId('drawer-modules').getByText(/^(Réunions|Cahier|Membres|Enseignements|Offrandes)/).nth(Number(id.slice(-1)) - 1).click();
  }
  await page.getByTestId(`module-${id}`).waitFor();
}

export async function chargerExemples(page: Page) {
  const accueil = page.getByTestId('nav-accueil');
  if (await accueil.isVisible()) await accueil.click();
  await page.getByTestId('charger-exemples-accueil').click();
  await page.waitForFunction(() => !document.querySelector('[data-testid="charger-exemples-accueil"][disabled]'));
}

/** Fills a valid new meeting (module1) whose theme is `theme`. */
export async function remplirReunion(page: Page, theme: string) {
  await page.getByTestId('champ-conducteur_louange').fill('Frère Josué');
  await page.getByTestId('champ-theme_rencontre').fill(theme);
  await page.getByTestId('champ-participants_presents').fill('42');
  await page.getByTestId('champ-montant_verse').fill('18500');
}

/** Waits until the screen's information card shows `texte`. */
export async function attendreMessage(page: Page, texte: string) {
  await page.getByTestId('message-info-module').getByText(texte, { exact: false }).waitFor({ timeout: 15000 });
}

/** Text of the error shown under a form field. */
export const erreurChamp = (page: Page, cle: string) =>
  page.evaluate((c) => document.querySelector(`[data-testid="champ-${c}"]`)?.closest('.talvor-champ')?.querySelector('.talvor-champ-erreur')?.textContent ?? '', cle);
