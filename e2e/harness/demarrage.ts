/**
 * The boot every suite repeats, in one place.
 *
 * Chromium: `banc(options)` registers the suite's hooks — serve page/dist, launch Chromium, open the page,
 * run the first start (owner "Admin01", PIN "123456") and the suite's own preparation; screenshot a
 * failed test under e2e/artifacts; close everything at the end — and returns the suite's bench, whose
 * `page` is ready in the tests:
 *
 *   const b = banc({ largeur: 1366, hauteur: 900, capture: 'echec-droits', preparer: chargerExemples });
 *   it('…', async () => { await b.page.getByTestId('…').click(); });
 *
 * The desktop window: `premierDemarrageFenetre(f)` runs the first start in a window opened on an empty
 * data folder and waits for the dashboard; `deverrouillerFenetre(f)` unlocks it after a restart.
 */
import type { Page } from 'playwright-core';
import { afterAll, afterEach, beforeAll } from 'vitest';
import { premierDemarrage } from '../chromium/outilsShell';
import { capture as capturer, lancerChromium, servirPage, type OptionsChromium, type Serveur, type SessionChromium } from './chromium';
import { type Fenetre, parTestId } from './fenetre';

export interface OptionsBanc extends OptionsChromium {
  /** Runs the first start (default true); false leaves the page on its first screen. */
  premierDemarrage?: boolean;
  /** Installs Playwright's fake clock before the page loads (inactivity tests). */
  horloge?: boolean;
  /** Prefix of the screenshot saved when a test fails; none when absent. */
  capture?: string;
  /** Preparation after the first start (examples, accounts…). */
  preparer?(page: Page): Promise<void>;
}

export interface Banc {
  readonly serveur: Serveur;
  readonly session: SessionChromium;
  readonly page: Page;
}

export function banc(options: OptionsBanc = {}): Banc {
  let serveur: Serveur | undefined;
  let session: SessionChromium | undefined;
  let page: Page | undefined;
  const pret = <T>(valeur: T | undefined, nom: string): T => {
    if (valeur === undefined) throw new Error(`banc d'essai : ${nom} pas encore prêt`);
    return valeur;
  };

  beforeAll(async () => {
    serveur = await servirPage();
    session = await lancerChromium(options);
    if (options.horloge) {
      page = await session.contexte().newPage();
      await page.clock.install();
      await page.goto(serveur.url);
    } else {
      page = await session.ouvrir(serveur.url);
    }
    if (options.premierDemarrage ?? true) await premierDemarrage(page);
    await options.preparer?.(page);
  });

  if (options.capture) {
    const prefixe = options.capture;
    afterEach(async (ctx) => {
      if (page && ctx.task.result?.state === 'fail') await capturer(page, `${prefixe}-${ctx.task.name.slice(0, 40).replace(/[^a-z0-9]+/gi, '-')}`);
    });
  }

  afterAll(async () => {
    await session?.fermer();
    await serveur?.fermer();
  });

  return {
    get serveur() {
      return pret(serveur, 'le serveur');
    },
    get session() {
      return pret(session, 'le navigateur');
    },
    get page() {
      return pret(page, 'la page');
    },
  };
}

/** First start in the desktop window (empty data folder), up to the dashboard. */
export async function premierDemarrageFenetre(f: Fenetre, identifiant = 'Admin01', pin = '123456'): Promise<void> {
  await f.attendre(`document.querySelector('${parTestId('ecran-initialisation')}')`, 30000);
  await f.saisir(parTestId('init-identifiant'), identifiant);
  await f.saisir(parTestId('init-pin'), pin);
  await f.executer('document.querySelector(arguments[0]).click();', [parTestId('init-creer')]);
  await f.attendre(`document.querySelector('${parTestId('accueil')}')`, 60000);
}

/** Unlocks the window's lock screen (after a restart) and waits for the dashboard. The account is
 *  typed, or picked from the list when there are several (matched without regard to case). */
export async function deverrouillerFenetre(f: Fenetre, identifiant = 'Admin01', pin = '123456'): Promise<void> {
  await f.attendre(`document.querySelector('${parTestId('ecran-verrouillage')}')`, 30000);
  const valeur = await f.executer<string>(
    `const el = document.querySelector(arguments[0]);
     if (el.tagName !== 'SELECT') return arguments[1];
     return [...el.options].find((o) => o.value.toLowerCase() === arguments[1].toLowerCase())?.value ?? arguments[1];`,
    [parTestId('verrou-compte'), identifiant],
  );
  await f.saisir(parTestId('verrou-compte'), valeur);
  await f.saisir(parTestId('verrou-pin'), pin);
  await f.executer('document.querySelector(arguments[0]).click();', [parTestId('btn-deverrouiller')]);
  await f.attendre(`document.querySelector('${parTestId('accueil')}')`, 60000);
}
