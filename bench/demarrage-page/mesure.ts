// Median time from navigation start to the first painted dashboard, with 10 000 records and with none.
import { mkdir, writeFile } from 'node:fs/promises';
import type { Page } from 'playwright-core';
import { lancerChromium, servirPage } from '../../e2e/harness/chromium';
import { catalogueModules } from '../../page/core/catalogue';
import { remplirModules } from '../outils/remplissage';

const TOURS = 7;
const PAR_MODULE = 2000;

async function proprietaire(page: Page) {
  await page.getByTestId('init-identifiant').fill('bench');
  await page.getByTestId('init-pin').fill('123456');
  await page.getByTestId('init-creer').click();
  await page.getByTestId('accueil').waitFor({ timeout: 60000 });
}

const remplir = (page: Page) => remplirModules(page, PAR_MODULE);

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
  const resultats: Record<string, number> = {};
  for (const [nom, plein] of [
    ['vide', false],
    ['10000', true],
  ] as const) {
    const session = await lancerChromium({ largeur: 1366, hauteur: 800 });
    try {
      const page = await session.ouvrir(serveur.url);
      await proprietaire(page);
      if (plein) await remplir(page);
      resultats[nom] = mediane(await mesurer(page, plein ? String(PAR_MODULE * catalogueModules.length) : '0'));
    } finally {
      await session.fermer();
    }
  }
  await serveur.fermer();
  const ratio = resultats['10000'] / resultats.vide;
  const rapport =
    `Démarrage de la page jusqu'au tableau de bord peint (médiane de ${TOURS}, Chromium)\n` +
    `  base vide (référence) : ${resultats.vide.toFixed(0)} ms\n` +
    `  10 000 fiches         : ${resultats['10000'].toFixed(0)} ms (objectif < 1000 ms)\n` +
    `  rapport               : ${ratio.toFixed(2)}\n`;
  process.stdout.write(rapport);
  await mkdir('bench/results', { recursive: true });
  await writeFile('bench/results/demarrage-page.txt', rapport);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
