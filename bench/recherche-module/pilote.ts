// Module-screen benchmark, run by run.sh: 10 000 members in headless Chromium; median time from a keystroke
// in the search box, and from a press on a column heading, to the updated list painted. The same keystrokes
// in a bare React search box over 30 names give the browser's floor; the report gives both and their ratio.
import { mkdtemp, mkdir, rm, writeFile } from 'node:fs/promises';
import { cpus, loadavg, tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import react from '@vitejs/plugin-react';
import { chromium, type Page } from 'playwright-core';
import { build } from 'vite';
import { servir } from '../outils/serveurStatique';

const ICI = fileURLToPath(new URL('.', import.meta.url));
const RESULTATS = join(ICI, '..', 'results');
const FICHES = Number(process.env.MODULE_FICHES ?? 10_000);
const OBJECTIF_MS = 100;
// Each step changes the listed records, so each keystroke repaints the list.
const FRAPPES = ['b', 'e', 'r', 'n', 'Backspace', 'Backspace', 'Backspace', 'Backspace', 's', 'a', 'm', 'Backspace', 'Backspace', 'Backspace'];
const TOURS_FRAPPE = 3;
const CLICS_TRI = 12;

type Banc = { preparer(n: number, vue: string): Promise<void>; armer(): void; resultat(): Promise<number> };
declare const banc: Banc;

const mediane = (v: number[]) => {
  const t = v.filter((x) => Number.isFinite(x)).sort((a, b) => a - b);
  return t.length ? t[Math.floor(t.length / 2)] : NaN;
};

async function construire(dossier: string): Promise<void> {
  const entree = join(dossier, 'index.html');
  await writeFile(
    entree,
    `<!doctype html><html lang="fr"><meta charset="utf-8"><body><div id="root"></div><script type="module" src="${join(ICI, 'page.tsx')}"></script></body></html>`,
  );
  await build({
    configFile: false,
    logLevel: 'warn',
    root: dossier,
    base: './',
    plugins: [react()],
    build: { outDir: join(dossier, 'dist'), emptyOutDir: true, chunkSizeWarningLimit: 4096, rollupOptions: { input: entree } },
  });
}


async function mesurer(page: Page, agir: () => Promise<void>): Promise<number> {
  await page.evaluate(() => banc.armer());
  await agir();
  return page.evaluate(() => banc.resultat());
}

async function frappes(page: Page, testId: string): Promise<number[]> {
  const boite = page.getByTestId(testId);
  await boite.click();
  const durees: number[] = [];
  for (let t = 0; t < TOURS_FRAPPE; t++) {
    for (const touche of FRAPPES) durees.push(await mesurer(page, () => page.keyboard.press(touche)));
  }
  return durees;
}

async function principal(): Promise<void> {
  const dossier = await mkdtemp(join(tmpdir(), 'bench-module-'));
  const profil = await mkdtemp(join(tmpdir(), 'bench-module-profil-'));
  await construire(dossier);
  const { url, serveur } = await servir(join(dossier, 'dist'));
  const contexte = await chromium.launchPersistentContext(profil, {
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu'],
    viewport: { width: 1280, height: 800 },
  });
  try {
    const page = await contexte.newPage();
    await page.goto(url);
    await page.waitForFunction(() => 'banc' in window);
    await page.evaluate(() => banc.preparer(30, 'reference'));
    await page.getByTestId('recherche-reference').waitFor();
    const reference = await frappes(page, 'recherche-reference');

    await page.goto(url);
    await page.waitForFunction(() => 'banc' in window);
    const tPrep = Date.now();
    await page.evaluate((n) => banc.preparer(n, 'module'), FICHES);
    await page.getByTestId('liste-module3').waitFor({ timeout: 120000 });
    const premierAffichage = Date.now() - tPrep;
    const recherche = await frappes(page, 'recherche-module3');

    // First press on each heading sorts the whole list; later presses find the column's order remembered.
    const triFroid: number[] = [];
    for (const libelle of ['Matricule', 'Service', 'Tél. WhatsApp', 'Statut', 'Nom et prénom', 'Cotisation versée']) {
      const entete = page.getByRole('button', { name: new RegExp(`^${libelle.replace('.', '\\.')}`) });
      triFroid.push(await mesurer(page, () => entete.click()));
    }
    const tri: number[] = [];
    const entetes = [page.getByRole('button', { name: /^Nom et prénom/ }), page.getByRole('button', { name: /^Cotisation versée/ })];
    for (let i = 0; i < CLICS_TRI; i++) tri.push(await mesurer(page, () => entetes[i % 2].click()));

    const mRef = mediane(reference);
    const mRech = mediane(recherche);
    const mTri = mediane(tri);
    const mTriFroid = mediane(triFroid);
    const lignes = [
      `Écran module, ${FICHES} membres (module3), Chromium sans interface, ${new Date().toISOString()}`,
      `Chargement + premier affichage de la liste : ${premierAffichage} ms (écriture des fiches comprise)`,
      `Frappe dans la recherche → liste peinte : médiane ${mRech.toFixed(1)} ms (${recherche.filter(Number.isFinite).length} frappes) — objectif < ${OBJECTIF_MS} ms`,
      `Premier tri d'une colonne → peinte    : médiane ${mTriFroid.toFixed(1)} ms (${triFroid.filter(Number.isFinite).length} colonnes) — objectif < ${OBJECTIF_MS} ms`,
      `Clic de tri (ordre déjà connu)        : médiane ${mTri.toFixed(1)} ms (${tri.filter(Number.isFinite).length} clics) — objectif < ${OBJECTIF_MS} ms`,
      `Référence (champ React nu, 30 noms)   : médiane ${mRef.toFixed(1)} ms`,
      `Rapports à la référence : recherche ×${(mRech / mRef).toFixed(2)}, premier tri ×${(mTriFroid / mRef).toFixed(2)}, tri ×${(mTri / mRef).toFixed(2)}`,
      `Charge de la machine pendant la mesure (moyenne 1 min) : ${loadavg()[0].toFixed(2)} sur ${cpus().length} cœurs`,
      `Verdict : ${[mRech, mTri, mTriFroid].every((m) => m < OBJECTIF_MS) ? 'objectif tenu' : 'objectif NON tenu'}`,
    ];
    console.log(lignes.join('\n'));
    await mkdir(RESULTATS, { recursive: true });
    await writeFile(join(RESULTATS, 'recherche-module.txt'), lignes.join('\n') + '\n');
    if (![mRech, mTri, mTriFroid].every((m) => m < OBJECTIF_MS)) process.exitCode = 1;
  } finally {
    await contexte.close();
    serveur.close();
    await rm(dossier, { recursive: true, force: true });
    await rm(profil, { recursive: true, force: true });
  }
}

await principal();
