// Steps of a collaborator's phone shared by the suites that drive one against a real sharing server.
import type { Page } from 'playwright-core';
import { remplirReunion } from './outilsModule';

export interface ChangementStocke {
  op_uuid: string;
  compte_id: string;
  type: string;
  table: string;
  force?: boolean;
  record?: { id?: string; code_reunion?: string; theme_rencontre?: string };
}

/** The waiting changes as the browser keeps them. */
export const fileStockee = (page: Page) =>
  page.evaluate(() => JSON.parse(localStorage.getItem('talvor-wifi-offline-queue') ?? '[]') as ChangementStocke[]);

/** The session token this tab holds, or null. */
export const jetonSession = (page: Page) => page.evaluate(() => sessionStorage.getItem('talvor-wifi-secondary-token'));

export const statutWifi = (page: Page) => page.getByTestId('statut-wifi-secondaire').innerText();

/** Polls `condition` every 250 ms until it holds. */
export async function attendreQue(condition: () => Promise<boolean>, delaiMs = 30_000, quoi = 'condition'): Promise<void> {
  const fin = Date.now() + delaiMs;
  while (!(await condition())) {
    if (Date.now() > fin) throw new Error(`${quoi} non atteinte`);
    await new Promise((ok) => setTimeout(ok, 250));
  }
}

export interface PremierAcces {
  code: string;
  identifiant: string;
  motDePasseInitial: string;
  pinInitial: string;
  nouveauMotDePasse: string;
  nouveauPin: string;
}

/** From the join link's screen: validates the prefilled code, signs in and personalises the password and PIN. */
export async function rejoindreEtPersonnaliser(page: Page, a: PremierAcces, nom: string): Promise<void> {
  await page.getByTestId('ecran-rejoindre-equipe').waitFor();
  if ((await page.getByTestId('wifi-input-code').inputValue()) !== a.code) throw new Error('code d’invitation non prérempli');
  await page.getByTestId('btn-verifier-invitation-wifi').click();
  await page
    .getByTestId('info-rejoindre')
    .getByText(`Invitation validée pour ${nom}. Connectez-vous et personnalisez immédiatement votre mot de passe et votre PIN.`)
    .waitFor();
  if ((await page.getByTestId('wifi-login-identifiant').inputValue()) !== a.identifiant) throw new Error('identifiant non repris de l’invitation');
  await page.getByTestId('wifi-login-mdp').fill(a.motDePasseInitial);
  await page.getByTestId('wifi-login-pin').fill(a.pinInitial);
  await page.getByTestId('wifi-new-mdp').fill(a.nouveauMotDePasse);
  await page.getByTestId('wifi-new-mdp-confirm').fill(a.nouveauMotDePasse);
  await page.getByTestId('wifi-new-pin').fill(a.nouveauPin);
  await page.getByTestId('wifi-new-pin-confirm').fill(a.nouveauPin);
}

/** Creates a meeting (module1, list open) with that code and theme. */
export async function nouvelleReunion(page: Page, code: string, theme: string): Promise<void> {
  await page.getByTestId('ajouter-module1').click();
  await page.getByTestId('champ-code_reunion').fill(code);
  await remplirReunion(page, theme);
  await page.getByTestId('champ-date_reunion').fill('29/11/2026');
  await page.getByTestId('bouton-enregistrer').click();
}

/**
 * Opens the edit form of a meeting from its row's actions (its version is read now, at opening). The
 * row may sit under the fixed bottom bar of the phone layout: its button is pressed directly.
 */
export async function ouvrirEdition(page: Page, code: string): Promise<void> {
  await page.getByTestId('liste-module1').locator('tr', { hasText: code }).getByTestId('btn-actions-ligne-module1').dispatchEvent('click');
  await page.getByRole('button', { name: "Modifier l'enregistrement" }).click();
  await page.getByTestId('champ-theme_rencontre').waitFor();
}

export async function modifierReunion(page: Page, code: string, theme: string): Promise<void> {
  await ouvrirEdition(page, code);
  await page.getByTestId('champ-theme_rencontre').fill(theme);
  await page.getByTestId('bouton-enregistrer').click();
}

/** The theme the phone shows for a meeting, read in its edit form, which is then left unchanged. */
export async function themeAffiche(page: Page, code: string): Promise<string> {
  await ouvrirEdition(page, code);
  const theme = await page.getByTestId('champ-theme_rencontre').inputValue();
  await page.locator('.talvor-module-formulaire-pied').getByRole('button', { name: 'Annuler' }).click();
  await page.getByTestId('liste-module1').waitFor();
  return theme;
}
