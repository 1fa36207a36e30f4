// Training and help benchmark, run by run.sh, in headless Chromium with the page's own code bundled:
// 1. the help guide ("Guide-Aide-vxq.pdf") and a module certificate to PDF bytes, beside a landscape
//    list of 1 000 cash-box records made the same way in the same run;
// 2. the update check's page-side work without the network: an update manifest read and validated
//    against two trusted keys (the signing key second, so both are tried), and the bare Ed25519
//    check, against OpenSSL over the same bytes with keys OpenSSL made.
// Result: bench/results/formation.txt (with the two PDFs).
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdir, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import react from '@vitejs/plugin-react';
import type { Page } from 'playwright-core';
import { build } from 'vite';
import { lancerChromium, servirPage } from '../../e2e/harness/chromium';
import { RESULTATS, charge, ecrireRapport, etendue, ficheCaisse, mediane } from '../documents/commun';
import type { DocumentBanc } from './page';

const ICI = fileURLToPath(new URL('.', import.meta.url));
const TOURS = Number(process.env.FORMATION_TOURS ?? 7);
const FICHES = 1000;
/** Repetitions per timed loop of the manifest check: TweetNaCl takes milliseconds per check, OpenSSL tens of µs. */
const REPETITIONS_PAGE = 40;
const REPETITIONS_PYTHON = 2000;
const SPAWNS_OPENSSL = 30;
const DOCUMENTS: readonly DocumentBanc[] = ['guide', 'certificat', 'liste'];

interface Banc {
  chargerPdf(): Promise<number>;
  recevoirFiches(f: unknown[]): number;
  produire(quoi: DocumentBanc): Promise<{ ms: number; octets: number; base64: string }>;
  mesurerManifeste(corps: string, cles: string[], cleSignataire: string, n: number): { validationUs: number; verificationUs: number };
}
declare const banc: Banc;

async function construire(dossier: string): Promise<string> {
  const entree = join(dossier, 'index.html');
  await writeFile(
    entree,
    `<!doctype html><html lang="fr"><meta charset="utf-8"><body><script type="module" src="${join(ICI, 'page.ts')}"></script></body></html>`,
  );
  await build({
    configFile: false,
    logLevel: 'warn',
    root: dossier,
    base: './',
    plugins: [react()],
    build: { outDir: join(dossier, 'dist'), emptyOutDir: true, target: 'es2020', chunkSizeWarningLimit: 8192, rollupOptions: { input: entree } },
  });
  return join(dossier, 'dist');
}

const base64Url = (o: Buffer) => o.toString('base64').replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');

function openssl(args: string[]): Buffer {
  return execFileSync('openssl', args);
}

interface Cles {
  dossier: string;
  /** Raw 32-byte public keys: A is trusted but did not sign, B signed. */
  a: Buffer;
  b: Buffer;
  message: string;
  manifeste: string;
}

/** Two Ed25519 key pairs made by OpenSSL, and a certified manifest signed by the second with `pkeyutl`. */
async function preparerCles(): Promise<Cles> {
  const dossier = await mkdtemp(join(tmpdir(), 'bench-formation-cles-'));
  const brute = (nom: string) => {
    openssl(['genpkey', '-algorithm', 'ed25519', '-out', join(dossier, `${nom}.pem`)]);
    openssl(['pkey', '-in', join(dossier, `${nom}.pem`), '-pubout', '-out', join(dossier, `${nom}.pub.pem`)]);
    // The DER public key ends with the 32 raw bytes.
    return openssl(['pkey', '-in', join(dossier, `${nom}.pem`), '-pubout', '-outform', 'DER']).subarray(-32);
  };
  const a = brute('a');
  const b = brute('b');
  const champs = { slug: 'velisa', latest_version: '2.2.0', version_code: 220, sha256_binaire: 'ab'.repeat(32) };
  const message = `${champs.slug}|${champs.latest_version}|${champs.version_code}|${champs.sha256_binaire}`;
  await writeFile(join(dossier, 'message'), message);
  openssl(['pkeyutl', '-sign', '-inkey', join(dossier, 'b.pem'), '-rawin', '-in', join(dossier, 'message'), '-out', join(dossier, 'signature')]);
  const signature = await readFile(join(dossier, 'signature'));
  const manifeste = JSON.stringify({
    ok: true,
    statut_certification: 'CERTIFIEE_100_POURCENT',
    signature_ed25519_v2: base64Url(signature),
    platform: 'linux',
    filename: 'velisa-2.2.0.AppImage',
    download_url: 'https://www.talvor-app.com/telechargements/velisa.AppImage',
    size_bytes: 3_145_728,
    message: 'Nouvelle version disponible.',
    ...champs,
  });
  await writeFile(join(dossier, 'manifeste.json'), manifeste);
  return { dossier, a, b, message, manifeste };
}

/** One `openssl pkeyutl -verify` process per check: median wall time, process start included. */
function opensslParProcessus(c: Cles): number[] {
  const durees: number[] = [];
  for (let i = 0; i < SPAWNS_OPENSSL; i++) {
    const t0 = process.hrtime.bigint();
    const r = spawnSync('openssl', [
      'pkeyutl', '-verify', '-pubin', '-inkey', join(c.dossier, 'b.pub.pem'), '-rawin',
      '-in', join(c.dossier, 'message'), '-sigfile', join(c.dossier, 'signature'),
    ]);
    durees.push(Number(process.hrtime.bigint() - t0) / 1e6);
    if (r.status !== 0 || !/Verified Successfully/.test(r.stdout.toString())) throw new Error(`openssl pkeyutl -verify : ${r.stdout}${r.stderr}`);
  }
  return durees;
}

/** OpenSSL's own loop: Ed25519 verifications per second, as `openssl speed` reports them. */
function opensslSpeed(): number {
  const r = spawnSync('openssl', ['speed', '-seconds', '3', 'ed25519'], { encoding: 'utf-8' });
  const ligne = r.stdout.split('\n').find((l) => /Ed25519\)/.test(l) && /^\s*253 bits/.test(l));
  const nombres = ligne?.match(/[\d.]+/g) ?? [];
  // "253 bits EdDSA (Ed25519)   0.0000s   0.0001s   42000.0   14000.0": the last figure is verify/s.
  const parSeconde = Number(nombres[nombres.length - 1]);
  if (!Number.isFinite(parSeconde) || parSeconde <= 0) throw new Error(`openssl speed ed25519 illisible : ${r.stdout}${r.stderr}`);
  return parSeconde;
}

function python(c: Cles): { validation: number; verification: number } {
  const r = spawnSync(
    'python3',
    [join(ICI, 'reference.py'), join(c.dossier, 'manifeste.json'), c.a.toString('hex'), c.b.toString('hex'), String(REPETITIONS_PYTHON), String(TOURS)],
    { encoding: 'utf-8' },
  );
  if (r.status !== 0) throw new Error(`reference.py : ${r.stderr}`);
  return JSON.parse(r.stdout);
}

function pagesPdf(chemin: string): string {
  const info = execFileSync('pdfinfo', [chemin]).toString();
  return `${/Pages:\s+(\d+)/.exec(info)?.[1] ?? '?'} p., ${/Page size:\s+(.*)/.exec(info)?.[1]?.trim() ?? '?'}`;
}

async function mesurerDocuments(page: Page) {
  await page.evaluate((f) => banc.recevoirFiches(f), Array.from({ length: FICHES }, (_, i) => ficheCaisse(i)));
  await mkdir(RESULTATS, { recursive: true });
  const chargement = await page.evaluate(() => banc.chargerPdf());
  const temps: Record<DocumentBanc, number[]> = { guide: [], certificat: [], liste: [] };
  const octets: Record<DocumentBanc, number> = { guide: 0, certificat: 0, liste: 0 };
  const pages: Record<DocumentBanc, string> = { guide: '', certificat: '', liste: '' };
  // One warm-up each (first layout of each font and shape), then rounds that alternate the documents.
  for (let tour = 0; tour <= TOURS; tour++) {
    for (const quoi of DOCUMENTS) {
      const r = await page.evaluate((q) => banc.produire(q), quoi);
      if (tour === 0) {
        const chemin = join(RESULTATS, `formation-${quoi}.pdf`);
        await writeFile(chemin, Buffer.from(r.base64, 'base64'));
        pages[quoi] = pagesPdf(chemin);
        octets[quoi] = r.octets;
      } else temps[quoi].push(r.ms);
    }
    console.log(`tour ${tour}${tour === 0 ? ' (échauffement)' : ''} : ${DOCUMENTS.map((q) => `${q} ${tour ? temps[q][tour - 1].toFixed(0) : '—'} ms`).join(', ')}`);
  }
  return { chargement, temps, octets, pages };
}

async function principal(): Promise<void> {
  const construction = await mkdtemp(join(tmpdir(), 'bench-formation-'));
  const cles = await preparerCles();
  const serveur = await servirPage(await construire(construction));
  const session = await lancerChromium();
  try {
    const page = await session.ouvrir(serveur.url);
    await page.waitForFunction(() => document.body.dataset.pret === '1');
    const docs = await mesurerDocuments(page);

    const moteur = { validation: [] as number[], verification: [] as number[] };
    const cleA = base64Url(cles.a);
    const cleB = base64Url(cles.b);
    for (let tour = 0; tour <= TOURS; tour++) {
      const r = await page.evaluate(([corps, a, b, n]) => banc.mesurerManifeste(corps, [a, b], b, n), [cles.manifeste, cleA, cleB, REPETITIONS_PAGE] as [string, string, string, number]);
      console.log(`manifeste, tour ${tour} : validation ${r.validationUs.toFixed(0)} µs, vérification ${r.verificationUs.toFixed(0)} µs`);
      if (tour > 0) {
        moteur.validation.push(r.validationUs);
        moteur.verification.push(r.verificationUs);
      }
    }
    const py = python(cles);
    const parSeconde = opensslSpeed();
    const processus = opensslParProcessus(cles);

    const mVal = mediane(moteur.validation);
    const mVer = mediane(moteur.verification);
    const speedUs = 1e6 / parSeconde;
    const mProc = mediane(processus);
    const mDoc = (q: DocumentBanc) => mediane(docs.temps[q]);
    const ligneDoc = (q: DocumentBanc, libelle: string) =>
      `  ${libelle} : médiane ${mDoc(q).toFixed(0)} ms (${etendue(docs.temps[q])}), ${(docs.octets[q] / 1024).toFixed(0)} Kio, ${docs.pages[q]}`;
    const precedent = await readFile(join(RESULTATS, 'documents.txt'), 'utf-8').catch(() => '');
    const lignePrecedente = precedent.split('\n').find((l) => l.includes('Enregistrer PDF'));
    await ecrireRapport('formation.txt', [
      `Formation et aide, Chromium sans interface, code de la page empaqueté, ${new Date().toISOString()}`,
      `PDF : appel des constructeurs de la page jusqu'aux octets (Base64 remis à l'hôte), médiane (min–max) de ${TOURS} tours alternés après un tour d'échauffement.`,
      `  Chargement de pdfmake et des polices (une fois par session) : ${docs.chargement.toFixed(0)} ms`,
      ligneDoc('guide', 'Guide d\'aide "Guide-Aide-vxq.pdf"      '),
      ligneDoc('certificat', 'Certificat de module                  '),
      ligneDoc('liste', `Liste paysage de ${FICHES} mouvements (repère)`),
      `  Rapports au repère : guide ×${(mDoc('guide') / mDoc('liste')).toFixed(2)}, certificat ×${(mDoc('certificat') / mDoc('liste')).toFixed(2)}`,
      `  Banc documents (depuis l'appui sur le bouton, ${lignePrecedente ? 'dernier rapport' : 'pas encore lancé'})${lignePrecedente ? ` :\n  ${lignePrecedente.trim()}` : ''}`,
      `Manifeste de mise à jour signé Ed25519, deux clés de confiance (la signataire en second), mêmes octets partout ; boucles de ${REPETITIONS_PAGE} (page) et ${REPETITIONS_PYTHON} (Python), médiane de ${TOURS}.`,
      `  Page (TweetNaCl) — lecture + validation d'un manifeste : ${mVal.toFixed(0)} µs (${etendue(moteur.validation)}) ; vérification Ed25519 seule : ${mVer.toFixed(0)} µs (${etendue(moteur.verification)})`,
      `  Python cryptography (OpenSSL), même travail en boucle  : validation ${py.validation.toFixed(1)} µs ; vérification ${py.verification.toFixed(1)} µs`,
      `  openssl speed ed25519 (boucle interne d'OpenSSL)       : vérification ${speedUs.toFixed(1)} µs (${parSeconde.toFixed(0)} /s)`,
      `  openssl pkeyutl -verify -rawin, un processus par vérification : ${mProc.toFixed(1)} ms (${etendue(processus)}), démarrage du processus compris`,
      `  Rapports : validation page / Python ×${(mVal / py.validation).toFixed(1)} ; vérification page / Python ×${(mVer / py.verification).toFixed(1)} ; page / openssl speed ×${(mVer / speedUs).toFixed(1)} ; validation page / un processus openssl ×${((mVal / 1000) / mProc).toFixed(3)}`,
      `(${charge()})`,
    ]);
  } finally {
    await session.fermer();
    await serveur.fermer();
    await rm(construction, { recursive: true, force: true });
    await rm(cles.dossier, { recursive: true, force: true });
  }
}

principal().catch((e) => {
  console.error(e);
  process.exit(1);
});
