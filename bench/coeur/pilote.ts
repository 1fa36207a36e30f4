// Data-core benchmark, run by run.sh: PBKDF2 in the web engine against OpenSSL on the same machine,
// and record saves and a whole-table read through the real IndexedDB of headless Chromium.
import { spawnSync } from 'node:child_process';
import { mkdtemp, readFile, rm, writeFile, mkdir } from 'node:fs/promises';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { build } from 'vite';

const ICI = fileURLToPath(new URL('.', import.meta.url));
const RESULTATS = join(ICI, '..', 'results');
const ITERATIONS = 600_000;
const SECRET = '246810';
const SEL = '00112233445566778899aabbccddeeff';
const FICHES = Number(process.env.COEUR_FICHES ?? 10_000);
const TOURS = 5;

async function construire(dossier: string): Promise<void> {
  await build({
    configFile: false,
    logLevel: 'warn',
    build: {
      outDir: dossier,
      emptyOutDir: false,
      lib: { entry: join(ICI, 'page.ts'), formats: ['iife'], name: 'coeurBench', fileName: () => 'coeur.js' },
    },
  });
  await writeFile(join(dossier, 'index.html'), '<!doctype html><meta charset="utf-8"><script src="coeur.js"></script>');
}

async function servir(dossier: string) {
  const serveur = createServer(async (req, res) => {
    const nom = req.url === '/coeur.js' ? 'coeur.js' : 'index.html';
    const type = nom.endsWith('.js') ? 'text/javascript' : 'text/html';
    res.writeHead(200, { 'Content-Type': `${type}; charset=utf-8` }).end(await readFile(join(dossier, nom)));
  });
  await new Promise<void>((ok) => serveur.listen(0, '127.0.0.1', ok));
  const adresse = serveur.address();
  return { url: `http://127.0.0.1:${typeof adresse === 'object' && adresse ? adresse.port : 0}/`, serveur };
}

function opensslMs(): { ms: number; empreinte: string } {
  const durees: number[] = [];
  let sortie = '';
  for (let i = 0; i < TOURS; i++) {
    const t0 = process.hrtime.bigint();
    const r = spawnSync('openssl', [
      'kdf', '-keylen', '32', '-kdfopt', 'digest:SHA256', '-kdfopt', `pass:${SECRET}`,
      '-kdfopt', `hexsalt:${SEL}`, '-kdfopt', `iter:${ITERATIONS}`, 'PBKDF2',
    ]);
    durees.push(Number(process.hrtime.bigint() - t0) / 1e6);
    if (r.status !== 0) throw new Error(`openssl kdf: ${r.stderr}`);
    sortie = r.stdout.toString().trim();
  }
  return { ms: durees.sort((a, b) => a - b)[Math.floor(TOURS / 2)], empreinte: sortie.replace(/:/g, '').toLowerCase() };
}

type Bench = {
  mesurerPbkdf2(s: string, sel: string, it: number, tours: number): Promise<{ ms: number; empreinte: string }>;
  mesurerStockage(n: number): Promise<{
    ecritureMs: number;
    lectureMs: number;
    lues: number;
    verification: { intact: boolean; total: number };
    verificationMs: number;
  }>;
  mesurerReference(n: number): Promise<{ ecritureMs: number; lectureMs: number; lues: number }>;
};

async function principal(): Promise<void> {
  const dossier = await mkdtemp(join(tmpdir(), 'bench-coeur-'));
  const profil = await mkdtemp(join(tmpdir(), 'bench-coeur-profil-'));
  await construire(dossier);
  const { url, serveur } = await servir(dossier);
  const contexte = await chromium.launchPersistentContext(profil, {
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox'],
  });
  try {
    const page = await contexte.newPage();
    await page.goto(url);
    const moteur = await page.evaluate(
      ([s, sel, it, tours]) => (globalThis as unknown as { coeurBench: Bench }).coeurBench.mesurerPbkdf2(s, sel, it, tours),
      [SECRET, SEL, ITERATIONS, TOURS] as [string, string, number, number],
    );
    const reference = opensslMs();
    if (moteur.empreinte !== reference.empreinte) throw new Error('PBKDF2 : empreintes différentes entre le moteur et OpenSSL');
    const stockage = await page.evaluate(
      (n) => (globalThis as unknown as { coeurBench: Bench }).coeurBench.mesurerStockage(n),
      FICHES,
    );
    const brut = await page.evaluate(
      (n) => (globalThis as unknown as { coeurBench: Bench }).coeurBench.mesurerReference(n),
      FICHES,
    );
    const lignes = [
      `PBKDF2-HMAC-SHA-256 ${ITERATIONS} iterations (median of ${TOURS}):`,
      `  hacherSecret in Chromium : ${moteur.ms.toFixed(1)} ms`,
      `  openssl kdf (reference)  : ${reference.ms.toFixed(1)} ms`,
      `  ratio engine / openssl   : ${(moteur.ms / reference.ms).toFixed(2)}  (goal <= 1.5)`,
      `Record store, ${FICHES} records (IndexedDB of Chromium):`,
      `  enregistrerFiche x${FICHES} with journal : ${(stockage.ecritureMs / 1000).toFixed(2)} s = ${Math.round((FICHES * 1000) / stockage.ecritureMs)} records/s  (goal < 20 s)`,
      `  read whole table (${stockage.lues})      : ${stockage.lectureMs.toFixed(1)} ms = ${Math.round((stockage.lues * 1000) / stockage.lectureMs)} records/s  (goal < 200 ms)`,
      `  bare IndexedDB put, one transaction each (reference) : ${(brut.ecritureMs / 1000).toFixed(2)} s; ratio store / bare = ${(stockage.ecritureMs / brut.ecritureMs).toFixed(2)}`,
      `  bare IndexedDB getAll (reference)                   : ${brut.lectureMs.toFixed(1)} ms; ratio store / bare = ${(stockage.lectureMs / brut.lectureMs).toFixed(2)}`,
      `  verifierJournal (${stockage.verification.total} entries, intact=${stockage.verification.intact}) : ${stockage.verificationMs.toFixed(0)} ms`,
    ];
    const texte = lignes.join('\n');
    console.log(texte);
    await mkdir(RESULTATS, { recursive: true });
    await writeFile(join(RESULTATS, 'coeur.txt'), `${texte}\n`);
  } finally {
    await contexte.close();
    serveur.close();
    await rm(dossier, { recursive: true, force: true });
    await rm(profil, { recursive: true, force: true });
  }
}

principal().catch((e) => {
  console.error(e);
  process.exit(1);
});
