// The page's start in headless Chromium: requests and bytes from navigation to the first screen
// painted (lock screen, or dashboard when the session is kept), with the built page as it is, and
// with the PDF library and its fonts forced into the start (a module script importing them ahead of
// the entry, as a static import would) — the state this project avoids. Five loads each, alternating.
// Also checks that the library is still not fetched two seconds after the first screen.
import { readdir, readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { brotliCompressSync, constants } from 'node:zlib';
import type { Page } from 'playwright-core';
import { DOSSIER_PAGE, lancerChromium, servirPage } from '../../e2e/harness/chromium';
import { premierDemarrage } from '../../e2e/chromium/outilsShell';
import { charge, ecrireRapport, etendue, mediane } from './commun';

const TOURS = Number(process.env.DOCUMENTS_TOURS ?? 5);
const PREMIER_ECRAN = '[data-testid="ecran-verrouillage"], [data-testid="accueil"], [data-testid="ecran-initialisation"]';
const PDF = /pdfmake|vfs_fonts/;

interface Chargement {
  ms: number;
  ecran: string;
  requetes: { chemin: string; transfert: number; decode: number }[];
  pdfApres: string[];
}

/** Put into the page before its scripts: when and which first screen was painted. */
function guetter(selecteur: string): void {
  const w = window as unknown as { premierEcran?: { ms: number; ecran: string } };
  new MutationObserver((_, o) => {
    const el = document.querySelector(selecteur);
    if (!el) return;
    o.disconnect();
    requestAnimationFrame(() => setTimeout(() => (w.premierEcran = { ms: performance.now(), ecran: el.getAttribute('data-testid') ?? '' }), 0));
  }).observe(document, { childList: true, subtree: true });
}

async function charger(page: Page, url: string): Promise<Chargement> {
  await page.goto(url, { waitUntil: 'commit' });
  const premier = await page
    .waitForFunction(() => (window as unknown as { premierEcran?: { ms: number; ecran: string } }).premierEcran, undefined, { timeout: 120_000 })
    .then((h) => h.jsonValue() as Promise<{ ms: number; ecran: string }>);
  await page.waitForTimeout(2000);
  const entrees = await page.evaluate(() =>
    [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')].map((e) => {
      const r = e as PerformanceResourceTiming;
      return { nom: r.name, debut: r.startTime, transfert: r.transferSize, decode: r.decodedBodySize };
    }),
  );
  const avant = entrees.filter((e) => e.debut <= premier.ms && !e.nom.startsWith('data:'));
  return {
    ms: premier.ms,
    ecran: premier.ecran,
    requetes: avant.map((e) => ({ chemin: new URL(e.nom).pathname, transfert: e.transfert, decode: e.decode })),
    pdfApres: entrees.filter((e) => PDF.test(e.nom)).map((e) => new URL(e.nom).pathname),
  };
}

async function principal(): Promise<void> {
  const assets = await readdir(join(DOSSIER_PAGE, 'assets'));
  const morceauxPdf = assets.filter((f) => PDF.test(f) && f.endsWith('.js'));
  if (morceauxPdf.length !== 2) throw new Error(`morceaux PDF attendus : 2, trouvés : ${morceauxPdf.join(', ')}`);
  const force = `<script type="module">${morceauxPdf.map((f) => `import './assets/${f}';`).join('')}</script>\n    `;

  const serveur = await servirPage();
  const session = await lancerChromium();
  type Variante = 'actuelle' | 'forcee';
  let variante = 'actuelle' as Variante;
  // Both variants pass through the same route, so that only the added script differs.
  await session.contexte().route(
    (u) => u.pathname === '/' || u.pathname.endsWith('/index.html'),
    async (route) => {
      const reponse = await route.fetch();
      let corps = await reponse.text();
      if (variante === 'forcee') corps = corps.replace('<script type="module"', `${force}<script type="module"`);
      await route.fulfill({ response: reponse, body: corps });
    },
  );
  await session.contexte().addInitScript(guetter, PREMIER_ECRAN);
  const mesures: Record<Variante, Chargement[]> = { actuelle: [], forcee: [] };
  try {
    const page = await session.ouvrir(serveur.url);
    await premierDemarrage(page);
    await charger(page, serveur.url); // warm-up: disk cache of the server's copy, fonts
    for (let tour = 0; tour < TOURS; tour++) {
      for (const v of tour % 2 ? (['forcee', 'actuelle'] as const) : (['actuelle', 'forcee'] as const)) {
        variante = v;
        mesures[v].push(await charger(page, serveur.url));
      }
    }
  } finally {
    await session.fermer();
    await serveur.fermer();
  }

  const brotli = new Map<string, number>();
  const tailleBrotli = async (chemin: string) => {
    if (!brotli.has(chemin)) {
      const fichier = join(DOSSIER_PAGE, chemin === '/' ? 'index.html' : chemin);
      const octets = await readFile(fichier).catch(() => null);
      brotli.set(chemin, octets ? brotliCompressSync(octets, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length : NaN);
    }
    return brotli.get(chemin)!;
  };
  const resume = async (v: Chargement[]) => {
    const r = v[0].requetes;
    let b = 0;
    for (const q of r) b += await tailleBrotli(q.chemin);
    return {
      ms: mediane(v.map((x) => x.ms)),
      etendue: etendue(v.map((x) => x.ms)),
      requetes: mediane(v.map((x) => x.requetes.length)),
      transfert: mediane(v.map((x) => x.requetes.reduce((s, q) => s + q.transfert, 0))),
      decode: mediane(v.map((x) => x.requetes.reduce((s, q) => s + q.decode, 0))),
      brotli: b,
      liste: r.map((q) => `${q.chemin} (${(q.decode / 1024).toFixed(0)} Kio)`).join(', '),
      ecrans: [...new Set(v.map((x) => x.ecran))].join(', '),
      pdf: [...new Set(v.flatMap((x) => [...x.requetes.map((q) => q.chemin), ...x.pdfApres].filter((c) => PDF.test(c))))],
    };
  };
  const a = await resume(mesures.actuelle);
  const f = await resume(mesures.forcee);
  const kio = (n: number) => `${(n / 1024).toFixed(0)} Kio`;
  await ecrireRapport('documents-demarrage.txt', [
    `Démarrage de la page construite jusqu'au premier écran peint (${a.ecrans}), Chromium sans interface, médiane de ${TOURS} chargements, ${new Date().toISOString()}`,
    `  Page actuelle (pdfmake chargé à la première demande de PDF) :`,
    `    ${a.requetes} requêtes, ${kio(a.transfert)} transférés, ${kio(a.decode)} décodés, ${kio(a.brotli)} en Brotli comme l'hôte les embarque ; premier écran à ${a.ms.toFixed(0)} ms (${a.etendue})`,
    `    requêtes : ${a.liste}`,
    `    pdfmake ou ses polices parmi elles, ou chargés dans les 2 s qui suivent : ${a.pdf.length ? `OUI (${a.pdf.join(', ')}) — défaut` : 'non'}`,
    `  Même page avec pdfmake et ses polices forcés au démarrage (l'état évité) :`,
    `    ${f.requetes} requêtes, ${kio(f.transfert)} transférés, ${kio(f.decode)} décodés, ${kio(f.brotli)} en Brotli ; premier écran à ${f.ms.toFixed(0)} ms (${f.etendue})`,
    `  Écart dû au chargement différé : ${f.requetes - a.requetes} requêtes, ${kio(f.decode - a.decode)} décodés, ${kio(f.brotli - a.brotli)} en Brotli, ${(f.ms - a.ms).toFixed(0)} ms au premier écran`,
    `  (le serveur de banc n'envoie pas de compression : transféré ≈ décodé + en-têtes)`,
    `(${charge()})`,
  ]);
  if (a.pdf.length) process.exitCode = 1;
}

principal().catch((e) => {
  console.error(e);
  process.exit(1);
});
