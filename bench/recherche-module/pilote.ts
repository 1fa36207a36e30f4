// Module-screen benchmark, run by run.sh: 1 000, 10 000 and 100 000 members in headless Chromium; time from
// the module's opening, a keystroke in the search box and a press on a column heading to the updated list
// painted, and the heap kept. The same keystrokes in a bare React search box over 30 names, measured in the
// same page load, give the browser's floor; the report gives both and their ratio.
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
// 20 000: one module of a group holding 100 000 records; 100 000: the whole group in one module.
const TAILLES = (process.env.MODULE_FICHES ?? '1000,10000,20000,100000').split(',').map(Number);
const OBJECTIF_FRAPPE_MS = 50;
const OBJECTIF_TRI_MS = 100;
const OBJECTIF_OUVERTURE_MS = 300;
// Each step changes the listed records, so each keystroke repaints the list.
const FRAPPES = ['b', 'e', 'r', 'n', 'Backspace', 'Backspace', 'Backspace', 'Backspace', 's', 'a', 'm', 'Backspace', 'Backspace', 'Backspace'];
const TOURS_FRAPPE = 3;
const CLICS_TRI = 12;
/** MODULE_PROFIL=1: a CPU profile of the module's steps, its heaviest functions by own time printed per size. */
const PROFIL = !!process.env.MODULE_PROFIL;

type Vue = 'module' | 'reference';
type Banc = {
  remplir(n: number): Promise<void>;
  ouvrir(vue: Vue): Promise<number>;
  fermer(): void;
  armer(): void;
  resultat(): Promise<number>;
  memoire(): Promise<number>;
};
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
  // Built as the shipped page is (the production React), whatever the runner's environment says.
  process.env.NODE_ENV = 'production';
  await build({
    configFile: false,
    logLevel: 'warn',
    root: dossier,
    base: './',
    plugins: [react()],
    build: { minify: !PROFIL, outDir: join(dossier, 'dist'), emptyOutDir: true, chunkSizeWarningLimit: 4096, rollupOptions: { input: entree } },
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

interface Mesures {
  fiches: number;
  ecriture: number;
  reference: number;
  montageReference: number;
  ouverture: number;
  reouverture: number;
  recherche: number;
  triFroid: number;
  tri: number;
  memoire: number;
}

/** Runs `etapes` under the CPU profiler when asked, and prints the functions that took the most own time. */
async function profiler<T>(page: Page, nom: string, etapes: () => Promise<T>): Promise<T> {
  if (!PROFIL) return etapes();
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Profiler.enable');
  await cdp.send('Profiler.setSamplingInterval', { interval: 200 });
  await cdp.send('Profiler.start');
  const r = await etapes();
  const { profile } = await cdp.send('Profiler.stop');
  const propre = new Map<string, number>();
  const dt = (profile.endTime - profile.startTime) / 1000 / Math.max(1, profile.samples?.length ?? 1);
  for (const n of profile.nodes) {
    const f = n.callFrame;
    const cle = `${f.functionName || '(anonyme)'} ${f.url.split('/').pop()}:${f.lineNumber + 1}`;
    propre.set(cle, (propre.get(cle) ?? 0) + (n.hitCount ?? 0) * dt);
  }
  const tete = [...propre].filter(([k]) => !k.startsWith('(idle)') && !k.startsWith('(program)')).sort((a, b) => b[1] - a[1]).slice(0, 25);
  console.log(`Profil ${nom} :\n${tete.map(([k, v]) => `  ${v.toFixed(1).padStart(8)} ms  ${k}`).join('\n')}`);
  await cdp.detach();
  return r;
}

async function ouvrirPage(page: Page, url: string): Promise<void> {
  await page.goto(url);
  await page.waitForFunction(() => 'banc' in window);
}

/** One size: the reference, then the module screen over n members, in the same page load. */
async function mesurerTaille(page: Page, url: string, n: number): Promise<Mesures> {
  await ouvrirPage(page, url);
  const t = Date.now();
  await page.evaluate((x) => banc.remplir(x), n);
  const ecriture = Date.now() - t;
  // A fresh page: the store holds the records, nothing of them is in memory yet.
  await ouvrirPage(page, url);
  const montageReference = await page.evaluate(() => banc.ouvrir('reference'));
  const reference = await frappes(page, 'recherche-reference');
  await page.evaluate(() => banc.fermer());

  const ouverture = await page.evaluate(() => banc.ouvrir('module'));
  await page.evaluate(() => banc.fermer());
  const reouverture = await profiler(page, `réouverture ${n}`, () => page.evaluate(() => banc.ouvrir('module')));
  // Searchable texts are prepared while idle after the opening, as a user would find them.
  await page.waitForTimeout(Math.max(500, n / 50));
  const recherche = await profiler(page, `frappes ${n}`, () => frappes(page, 'recherche-module3'));

  // First press on each heading sorts the whole list; later presses find the column's order remembered.
  const triFroid: number[] = [];
  const tri: number[] = [];
  await profiler(page, `tris ${n}`, async () => {
    for (const libelle of ['Matricule', 'Service', 'Tél. WhatsApp', 'Statut', 'Nom et prénom', 'Cotisation versée']) {
      const entete = page.getByRole('button', { name: new RegExp(`^${libelle.replace('.', '\\.')}`) });
      triFroid.push(await mesurer(page, () => entete.click()));
    }
    const entetes = [page.getByRole('button', { name: /^Nom et prénom/ }), page.getByRole('button', { name: /^Cotisation versée/ })];
    for (let i = 0; i < CLICS_TRI; i++) tri.push(await mesurer(page, () => entetes[i % 2].click()));
  });
  const memoire = await page.evaluate(() => banc.memoire());
  return {
    fiches: n,
    ecriture,
    reference: mediane(reference),
    montageReference,
    ouverture,
    reouverture,
    recherche: mediane(recherche),
    triFroid: mediane(triFroid),
    tri: mediane(tri),
    memoire,
  };
}

const ms = (x: number) => `${x.toFixed(1)} ms`;
const mo = (x: number) => `${(x / 1048576).toFixed(1)} Mo`;

function rapport(m: Mesures[]): { lignes: string[]; tenu: boolean } {
  const lignes = [`Écran module (module3, membres), Chromium sans interface, ${new Date().toISOString()}`];
  const verdicts: string[] = [];
  const juger = (libelle: string, mesure: number, objectif: number) => {
    const ok = mesure < objectif;
    verdicts.push(`  ${libelle} : ${ms(mesure)} (objectif < ${objectif} ms) — ${ok ? 'tenu' : 'NON tenu'}`);
    return ok;
  };
  let tenu = true;
  for (const x of m) {
    lignes.push(
      ``,
      `— ${x.fiches} fiches (écriture dans la base : ${x.ecriture} ms)`,
      `  Référence (champ React nu, 30 noms) : frappe ${ms(x.reference)}, montage ${ms(x.montageReference)}`,
      `  Ouverture du module (lecture comprise) → liste peinte : ${ms(x.ouverture)} (×${(x.ouverture / x.montageReference).toFixed(1)} le montage de référence)`,
      `  Réouverture (liste gardée)                      : ${ms(x.reouverture)} (×${(x.reouverture / x.montageReference).toFixed(1)})`,
      `  Frappe dans la recherche → liste peinte         : médiane ${ms(x.recherche)} (×${(x.recherche / x.reference).toFixed(2)} la référence)`,
      `  Premier tri d'une colonne → peinte              : médiane ${ms(x.triFroid)} (×${(x.triFroid / x.reference).toFixed(2)})`,
      `  Clic de tri (ordre déjà connu)                  : médiane ${ms(x.tri)} (×${(x.tri / x.reference).toFixed(2)})`,
      `  Tas JavaScript après collecte                   : ${mo(x.memoire)}`,
    );
    // A group of 100 000 records holds about 20 000 per module: the opening is judged there.
    if (x.fiches === 20_000) tenu = juger('Ouverture, 20 000 fiches', x.ouverture, OBJECTIF_OUVERTURE_MS) && tenu;
    if (x.fiches === 100_000) {
      tenu = juger('Frappe, 100 000 fiches', x.recherche, OBJECTIF_FRAPPE_MS) && tenu;
      tenu = juger('Premier tri, 100 000 fiches', x.triFroid, OBJECTIF_TRI_MS) && tenu;
    }
  }
  const m10 = m.find((x) => x.fiches === 10_000);
  const m100 = m.find((x) => x.fiches === 100_000);
  if (m10 && m100) {
    const r = m100.memoire / m10.memoire;
    verdicts.push(`  Tas 100 000 / 10 000 : ×${r.toFixed(2)} (objectif ≤ ×2) — ${r <= 2 ? 'tenu' : 'NON tenu'}`);
    tenu &&= r <= 2;
  }
  lignes.push(
    ``,
    `Objectifs :`,
    ...verdicts,
    `Charge de la machine pendant la mesure (moyenne 1 min) : ${loadavg()[0].toFixed(2)} sur ${cpus().length} cœurs`,
    `Verdict : ${tenu ? 'objectifs tenus' : 'objectifs NON tenus'}`,
  );
  return { lignes, tenu };
}

async function principal(): Promise<void> {
  const dossier = await mkdtemp(join(tmpdir(), 'bench-module-'));
  const profil = await mkdtemp(join(tmpdir(), 'bench-module-profil-'));
  await construire(dossier);
  const { url, serveur } = await servir(join(dossier, 'dist'));
  const contexte = await chromium.launchPersistentContext(profil, {
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--enable-precise-memory-info', '--js-flags=--expose-gc'],
    viewport: { width: 1280, height: 800 },
  });
  try {
    const page = await contexte.newPage();
    const mesures: Mesures[] = [];
    for (const n of TAILLES) mesures.push(await mesurerTaille(page, url, n));
    const { lignes, tenu } = rapport(mesures);
    console.log(lignes.join('\n'));
    await mkdir(RESULTATS, { recursive: true });
    await writeFile(join(RESULTATS, process.env.MODULE_RESULTAT ?? 'recherche-module.txt'), lignes.join('\n') + '\n');
    if (!tenu) process.exitCode = 1;
  } finally {
    await contexte.close();
    serveur.close();
    await rm(dossier, { recursive: true, force: true });
    await rm(profil, { recursive: true, force: true });
  }
}

await principal();
