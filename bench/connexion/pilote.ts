// Sign-in benchmark, run by run.sh: a collaborator's phone page on plain HTTP (a local-network address,
// no crypto.subtle) in headless Chromium; the two sign-in hashes (PIN and password) the way the page
// computes them now and the way it did before (in script, one after the other), alternating round by
// round, with medians and the ratio new / old.
// DevTools slows only a page's main thread (Emulation.setCPUThrottlingRate is refused for workers), so:
// the page's own path (a one-core phone, or workers refused) is compared with the CPU slowed 4×, the
// worker path at normal speed. One derivation by each engine alone, slowed, shows where the gain
// comes from, hash-wasm's PBKDF2 (a loop in script around its WebAssembly HMAC) included.
import { pbkdf2Sync } from 'node:crypto';
import { execFileSync } from 'node:child_process';
import { mkdtemp, mkdir, rm, writeFile } from 'node:fs/promises';
import { cpus, loadavg, tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium, type CDPSession, type Page } from 'playwright-core';
import { build } from 'vite';
import { servir } from '../outils/serveurStatique';
import { adresseReseauLocal, lancerReseauLocal } from '../../e2e/harness/reseauLocal';

const ICI = fileURLToPath(new URL('.', import.meta.url));
const RESULTATS = join(ICI, '..', 'results');
const ITERATIONS = Number(process.env.CONNEXION_ITERATIONS ?? 600_000);
const RALENTISSEMENT = Number(process.env.CONNEXION_RALENTISSEMENT ?? 4);
const TOURS = Number(process.env.CONNEXION_TOURS ?? 5);
const TOURS_MOTEURS = 3;
const PIN = '135790';
const MDP = 'Marie*2026';
const SEL = '5f1c0ffee0ddba11cafe00d15ea5e000';
const MOTEURS = ['script', 'module', 'hash-wasm'] as const;

type Mesure = { ms: number; empreintes: string[] };
type Banc = {
  contexte(): { sur: boolean; subtil: string; coeurs: number };
  coeurs(n: number): void;
  ancienne(pin: string, mdp: string, sel: string, n: number): Promise<Mesure>;
  nouvelle(pin: string, mdp: string, sel: string, n: number): Promise<Mesure>;
  moteur(nom: string, secret: string, sel: string, n: number): Promise<Mesure>;
};
declare const banc: Banc;

const mediane = (v: number[]) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
const empreinte = (secret: string) => pbkdf2Sync(secret, Buffer.from(SEL, 'hex'), ITERATIONS, 32, 'sha256').toString('hex');
const ATTENDUES = [empreinte(PIN), empreinte(MDP)];
const s = (ms: number) => `${(ms / 1000).toFixed(2)} s`;

async function construire(dossier: string): Promise<void> {
  const entree = join(dossier, 'index.html');
  await writeFile(entree, `<!doctype html><html lang="fr"><meta charset="utf-8"><body><script type="module" src="${join(ICI, 'page.ts')}"></script></body></html>`);
  await build({
    configFile: false,
    logLevel: 'warn',
    root: dossier,
    base: './',
    build: { outDir: join(dossier, 'dist'), emptyOutDir: true, target: 'es2020', rollupOptions: { input: entree } },
  });
}


function verifiee(m: Mesure, attendues: string[], quoi: string): number {
  if (m.empreintes.join() !== attendues.join()) throw new Error(`${quoi} : empreintes différentes de celles de Node`);
  return m.ms;
}

/** Old and new paths alternating, TOURS times each; their medians and the workers started meanwhile. */
async function comparer(page: Page, coeurs: number): Promise<{ ancienne: number; nouvelle: number; travailleurs: number }> {
  let travailleurs = 0;
  const compter = () => (travailleurs += 1);
  await page.evaluate((n) => banc.coeurs(n), coeurs);
  const args = [PIN, MDP, SEL, ITERATIONS] as const;
  const ancienne: number[] = [];
  const nouvelle: number[] = [];
  // A first round untimed: both paths compiled and their module loaded before anything counts.
  await page.evaluate(([p, m, sel]) => Promise.all([banc.ancienne(p, m, sel, 1000), banc.nouvelle(p, m, sel, 1000)]), args);
  page.on('worker', compter);
  for (let t = 0; t < TOURS; t++) {
    ancienne.push(verifiee(await page.evaluate(([p, m, sel, i]) => banc.ancienne(p, m, sel, i), args), ATTENDUES, 'ancienne voie'));
    nouvelle.push(verifiee(await page.evaluate(([p, m, sel, i]) => banc.nouvelle(p, m, sel, i), args), ATTENDUES, 'nouvelle voie'));
  }
  page.off('worker', compter);
  return { ancienne: mediane(ancienne), nouvelle: mediane(nouvelle), travailleurs };
}

async function moteurs(page: Page): Promise<Record<string, number>> {
  const durees: Record<string, number[]> = {};
  for (let t = 0; t < TOURS_MOTEURS; t++) {
    for (const nom of MOTEURS) {
      const m = await page.evaluate(([n, p, sel, i]) => banc.moteur(n, p, sel, i), [nom, PIN, SEL, ITERATIONS] as const);
      (durees[nom] ??= []).push(verifiee(m, [ATTENDUES[0]], nom));
    }
  }
  return Object.fromEntries(MOTEURS.map((nom) => [nom, mediane(durees[nom])]));
}

/** One derivation by the machine's OpenSSL (its command-line tool), checked against Node's. */
function parOpenSsl(secret: string): number {
  const debut = performance.now();
  const sortie = execFileSync('openssl', ['kdf', '-keylen', '32', '-kdfopt', 'digest:SHA256', '-kdfopt', `pass:${secret}`, '-kdfopt', `hexsalt:${SEL}`, '-kdfopt', `iter:${ITERATIONS}`, 'PBKDF2'], { encoding: 'utf8' });
  const ms = performance.now() - debut;
  if (sortie.trim().replace(/:/g, '').toLowerCase() !== empreinte(secret)) throw new Error('OpenSSL : empreinte différente de celle de Node');
  return ms;
}

/** The page's WebAssembly engine at full speed beside OpenSSL's native code, alternating. */
async function moduleEtOpenSsl(page: Page): Promise<{ module: number; openssl: number }> {
  const module: number[] = [];
  const openssl: number[] = [];
  for (let t = 0; t < TOURS_MOTEURS; t++) {
    module.push(verifiee(await page.evaluate(([p, sel, i]) => banc.moteur('module', p, sel, i), [PIN, SEL, ITERATIONS] as const), [ATTENDUES[0]], 'module'));
    openssl.push(parOpenSsl(PIN));
  }
  return { module: mediane(module), openssl: mediane(openssl) };
}

async function mesurer(page: Page, cdp: CDPSession): Promise<string[]> {
  const c = await page.evaluate(() => banc.contexte());
  if (c.sur || c.subtil !== 'undefined') throw new Error(`page en contexte sûr (${JSON.stringify(c)}) : ce n'est pas celle d'un téléphone`);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: RALENTISSEMENT });
  const seul = await comparer(page, 1);
  const m = await moteurs(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
  const deux = await comparer(page, Math.max(2, c.coeurs));
  const natif = await moduleEtOpenSsl(page);

  const ratioSeul = seul.nouvelle / seul.ancienne;
  const ratioDeux = deux.nouvelle / deux.ancienne;
  return [
    `Connexion d'un téléphone (page en HTTP simple, sans crypto.subtle), PIN + mot de passe, PBKDF2-HMAC-SHA-256 ${ITERATIONS} itérations chacun, Chromium sans interface, ${new Date().toISOString()}`,
    `Médianes de ${TOURS} tours, ancienne et nouvelle voie en alternance ; empreintes vérifiées contre node:crypto.`,
    `Processeur ralenti ${RALENTISSEMENT}× (CDP), calcul dans la page (téléphone à un cœur, ou travailleurs refusés) :`,
    `  ancienne voie (script, l'un après l'autre) : ${s(seul.ancienne)}`,
    `  nouvelle voie (WebAssembly dans la page)   : ${s(seul.nouvelle)}  (${seul.travailleurs} travailleur démarré)`,
    `  rapport nouvelle / ancienne                : ${ratioSeul.toFixed(2)}`,
    `Avec travailleurs (${c.coeurs} cœurs annoncés ; CDP ne ralentit pas leurs fils : vitesse normale pour les deux voies) :`,
    `  ancienne voie (script, l'un après l'autre) : ${s(deux.ancienne)}`,
    `  nouvelle voie (WebAssembly, 2 travailleurs): ${s(deux.nouvelle)}  (${deux.travailleurs} travailleurs démarrés pour ${2 * TOURS} empreintes)`,
    `  rapport nouvelle / ancienne                : ${ratioDeux.toFixed(2)}  (les deux empreintes en parallèle seulement si deux cœurs sont libres)`,
    `Une empreinte par moteur, dans la page ralentie ${RALENTISSEMENT}× (médiane de ${TOURS_MOTEURS}) :`,
    ...MOTEURS.map((nom) => `  ${nom.padEnd(10)} : ${s(m[nom])}  (×${(m[nom] / m.script).toFixed(2)} du script)`),
    `Une empreinte à vitesse normale, le module WebAssembly de la page à côté d'OpenSSL (${execFileSync('openssl', ['version'], { encoding: 'utf8' }).trim()}, outil en ligne de commande, démarrage compris ; médiane de ${TOURS_MOTEURS}) :`,
    `  module WebAssembly : ${s(natif.module)}   OpenSSL : ${s(natif.openssl)}   rapport module / OpenSSL : ${(natif.module / natif.openssl).toFixed(2)}`,
    `Charge de la machine pendant la mesure (moyenne 1 min) : ${loadavg()[0].toFixed(2)} sur ${cpus().length} cœurs`,
  ];
}

async function principal(): Promise<void> {
  const dossier = await mkdtemp(join(tmpdir(), 'bench-connexion-'));
  const profil = await mkdtemp(join(tmpdir(), 'bench-connexion-profil-'));
  await construire(dossier);
  const { url, serveur } = await servir(join(dossier, 'dist'));
  const reseau = await lancerReseauLocal();
  const contexte = await chromium.launchPersistentContext(profil, {
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu'],
    proxy: { server: reseau.proxy, bypass: '<-loopback>' },
  });
  try {
    const page = await contexte.newPage();
    await page.goto(adresseReseauLocal(url));
    await page.waitForFunction(() => 'banc' in window);
    const lignes = await mesurer(page, await contexte.newCDPSession(page));
    console.log(lignes.join('\n'));
    await mkdir(RESULTATS, { recursive: true });
    await writeFile(join(RESULTATS, 'connexion.txt'), lignes.join('\n') + '\n');
  } finally {
    await contexte.close();
    await reseau.fermer();
    serveur.close();
    await rm(dossier, { recursive: true, force: true });
    await rm(profil, { recursive: true, force: true });
  }
}

await principal();
