// When each benchmark change first shows in a page's meetings list: a mutation observer notes the
// wall-clock time (ms since 1970, the same clock for every page of the machine) at which a code
// "BENCH-nnn" first appears in the module screen.
import type { Page } from 'playwright-core';

export const PREFIXE = 'BENCH';

interface FenetreObservee {
  __vus: Record<string, number>;
}

export async function installerObservateur(page: Page): Promise<void> {
  await page.evaluate((prefixe) => {
    const w = window as unknown as FenetreObservee;
    w.__vus = {};
    const motif = new RegExp(`${prefixe}-\\d{3}`, 'g');
    const voir = () => {
      const ecran = document.querySelector('[data-testid="module-module1"]');
      if (!ecran) return;
      const maintenant = Date.now();
      for (const m of (ecran.textContent ?? '').matchAll(motif)) if (!(m[0] in w.__vus)) w.__vus[m[0]] = maintenant;
    };
    new MutationObserver(voir).observe(document.body, { childList: true, subtree: true, characterData: true });
  }, PREFIXE);
}

/** Forgets what was seen (a new series of changes starts). */
export const remettreVus = (page: Page) => page.evaluate(() => void ((window as unknown as FenetreObservee).__vus = {}));

/** Code → first time seen. */
export const lireVus = (page: Page) => page.evaluate(() => ({ ...(window as unknown as FenetreObservee).__vus }));

export const codeChangement = (n: number) => `${PREFIXE}-${String(n).padStart(3, '0')}`;
