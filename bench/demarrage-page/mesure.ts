// Median time from navigation start to the first painted dashboard, with none, 10 000 and 100 000 records,
// and the page's heap once the boot's work is over (the exact recount included).
import { mkdir, writeFile } from 'node:fs/promises';
import type { Page } from 'playwright-core';
import { lancerChromium, servirPage } from '../../e2e/harness/chromium';
import { catalogueModules } from '../../page/core/catalogue';
import { remplirModules } from '../outils/remplissage';

const TOURS = 7;

async function proprietaire(page: Page) {
  await page.getByTestId('init-identifiant').fill('bench');
  await page.getByTestId('init-pin').fill('123456');
  await page.getByTestId('init-creer').click();
  await page.getByTestId('accueil').waitFor({ timeout: 60000 });
}

/** JavaScript heap in use after a collection, once the work that follows the boot has ended. */
async function tasApresDemarrage(page: Page): Promise<number> {
  await page.waitForTimeout(3000);
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('HeapProfiler.collectGarbage');
  const { usedSize } = await cdp.send('Runtime.getHeapUsage');
  await cdp.detach();
  return usedSize;
}

/** Reloads the signed-in page and reads when the dashboard with its total was first painted. */
async function mesurer(page: Page, totalAttendu: string): Promise<number[]> {
  const temps: number[] = [];
  for (let i = 0; i < TOURS; i++) {
    await page.reload({ waitUntil: 'commit' });
    const t = await page.evaluate(
      (total) =>
        new Promise<number>((ok) => {
          const voir = () => {
            const el = document.querySelector('[data-testid="kpi-total-fiches"]');
            if (el && el.textContent === total) {
              requestAnimationFrame(() => setTimeout(() => ok(performance.now()), 0));
              return true;
            }
            return false;
          };
          if (voir()) return;
          const o = new MutationObserver(() => voir() && o.disconnect());
          o.observe(document, { childList: true, subtree: true, characterData: true });
        }),
      totalAttendu,
    );
    temps.push(t);
  }
  return temps;
}

const mediane = (v: number[]) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];

async function main() {
  const serveur = await servirPage();
  const temps: Record<string, number> = {};
  const tas: Record<string, number> = {};
  for (const [nom, parModule] of [
    ['vide', 0],
    ['10000', 2000],
    ['100000', 20000],
  ] as const) {
    const session = await lancerChromium({ largeur: 1366, hauteur: 800 });
    try {
      const page = await session.ouvrir(serveur.url);
      await proprietaire(page);
      if (parModule > 0) await remplirModules(page, parModule);
      temps[nom] = mediane(await mesurer(page, String(parModule * catalogueModules.length)));
      tas[nom] = await tasApresDemarrage(page);
    } finally {
      await session.fermer();
    }
  }
  await serveur.fermer();
  const mo = (x: number) => `${(x / 1048576).toFixed(1)} Mo`;
  const rapport =
    `Démarrage de la page jusqu'au tableau de bord peint (médiane de ${TOURS}, Chromium)\n` +
    `  base vide (référence) : ${temps.vide.toFixed(0)} ms, tas ${mo(tas.vide)}\n` +
    `  10 000 fiches         : ${temps['10000'].toFixed(0)} ms (objectif < 1000 ms, ×${(temps['10000'] / temps.vide).toFixed(2)} la base vide), tas ${mo(tas['10000'])}\n` +
    `  100 000 fiches        : ${temps['100000'].toFixed(0)} ms (objectif < 1500 ms, ×${(temps['100000'] / temps['10000']).toFixed(2)} les 10 000), tas ${mo(tas['100000'])}\n` +
    `  tas 100 000 / 10 000  : ×${(tas['100000'] / tas['10000']).toFixed(2)} (objectif ≤ ×2)\n`;
  process.stdout.write(rapport);
  await mkdir('bench/results', { recursive: true });
  await writeFile('bench/results/demarrage-page.txt', rapport);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
