// The collaborators' phones for the team benchmark: one Chromium, one context per phone (390 × 844,
// touch), each opening the owner's sharing server at a plain-HTTP address of the local network
// through the proxy of e2e/harness/reseauLocal.ts — so with the page's script PBKDF2 and UUIDs.
import { chromium, type Browser, type Page } from 'playwright-core';
import { CHROMIUM } from '../../e2e/harness/chromium';
import { ADRESSE_RESEAU_LOCAL } from '../../e2e/harness/reseauLocal';
import { ouvrirModule } from '../../e2e/chromium/outilsModule';
import { catalogueModules } from '../../page/core/catalogue';
import type { CompteBanc } from './proprietaire';
import { installerObservateur } from './observateur';

export interface Telephone {
  compte: CompteBanc;
  page: Page;
  ralenti: number;
  /** Bytes the phone received so far (every finished request, headers included). */
  recus: { octets: number };
}

export async function lancerNavigateurTelephones(proxy: string): Promise<Browser> {
  return chromium.launch({ executablePath: CHROMIUM, args: ['--no-sandbox', '--disable-gpu'], proxy: { server: proxy } });
}

/** A phone on the sign-in screen; `ralenti` > 1 slows its CPU that many times (a low-end phone). */
export async function ouvrirTelephone(navigateur: Browser, port: number, compte: CompteBanc, ralenti = 1): Promise<Telephone> {
  const contexte = await navigateur.newContext({ viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true, locale: 'fr-FR' });
  const page = await contexte.newPage();
  const cdp = await contexte.newCDPSession(page);
  if (ralenti > 1) await cdp.send('Emulation.setCPUThrottlingRate', { rate: ralenti });
  const recus = { octets: 0 };
  await cdp.send('Network.enable');
  cdp.on('Network.loadingFinished', (e) => (recus.octets += e.encodedDataLength));
  await page.goto(`http://${ADRESSE_RESEAU_LOCAL}:${port}/`);
  await page.getByTestId('ecran-rejoindre-equipe').waitFor({ timeout: 60_000 });
  return { compte, page, ralenti, recus };
}

/**
 * Signs in from the direct tab and returns the time from pressing "Se connecter à l'équipe" to the
 * collaborator banner, read on the page's own clock (salt request, two script PBKDF2, sign-in).
 */
export async function connecter(t: Telephone): Promise<number> {
  const { page, compte } = t;
  await page.getByTestId('onglet-connexion-directe').click();
  await page.getByTestId('wifi-login-identifiant').fill(compte.identifiant);
  await page.getByTestId('wifi-login-mdp').fill(compte.motDePasse);
  await page.getByTestId('wifi-login-pin').fill(compte.pin);
  const ms = await page.evaluate(
    () =>
      new Promise<number>((ok) => {
        const debut = performance.now();
        const voir = () => !!document.querySelector('[data-testid="banniere-wifi-secondaire"]') && (ok(performance.now() - debut), true);
        const o = new MutationObserver(() => voir() && o.disconnect());
        o.observe(document.body, { childList: true, subtree: true });
        (document.querySelector('[data-testid="btn-connexion-collaborateur-wifi"]') as HTMLButtonElement).click();
      }),
  );
  await page.getByTestId('banniere-wifi-secondaire').waitFor();
  return ms;
}

export const octetsRecus = async (t: Telephone): Promise<number> => t.recus.octets;

export async function deconnecter(t: Telephone): Promise<void> {
  await t.page.getByTestId('btn-deconnexion-wifi').click();
  await t.page.getByTestId('ecran-rejoindre-equipe').waitFor();
}

/** Opens the meetings list searched on the benchmark's codes and starts watching it. */
export async function suivreListe(t: Telephone): Promise<void> {
  await ouvrirModule(t.page, 'module1');
  await t.page.getByTestId('recherche-module1').fill('BENCH');
  await installerObservateur(t.page);
}

const VALEURS_REUNION = catalogueModules[0].exemples[0] ?? {};

/**
 * Sends one new meeting as the collaborator client does (same request, same session) and returns
 * the moment the owner's device accepted it (ms since 1970).
 */
export async function envoyerReunion(t: Telephone, code: string): Promise<number> {
  return t.page.evaluate(
    async ({ code, valeurs, table }) => {
      const jeton = sessionStorage.getItem('talvor-wifi-secondary-token');
      const maintenant = new Date().toISOString();
      const r = await fetch('/api/wifi/mutate', {
        method: 'POST',
        headers: { 'content-type': 'application/json', authorization: `Bearer ${jeton}` },
        body: JSON.stringify({
          op_uuid: `op-${code}`,
          type: 'upsert',
          table,
          record: { ...valeurs, id: `banc-${code}`, op_uuid: `op-${code}`, code_reunion: code, theme_rencontre: `Banc ${code}`, est_exemple: false },
          id: `banc-${code}`,
          cree_le: maintenant,
          force: false,
        }),
      });
      const fin = Date.now();
      if (!r.ok) throw new Error(`changement ${code} refusé : HTTP ${r.status} ${await r.text()}`);
      return fin;
    },
    { code, valeurs: VALEURS_REUNION, table: catalogueModules[0].table },
  );
}
