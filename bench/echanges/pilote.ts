// Backup and CSV benchmark, run by run.sh: the page's own backup export and restore of 10 000 records
// in headless Chromium's store (2 000 per module) and of 100 000 (one run), beside Python decrypting
// the same file plus a bare IndexedDB write of the same records (sauvegarde.ts); its CSV export and
// import of 10 000 members beside Python doing the same work over the same bytes (reference.py). Long
// tasks of the page's main thread are reported for each. ECHANGES_PARTIES=sauvegarde or csv runs one
// half. Result: bench/results/echanges.txt.
import { spawnSync } from 'node:child_process';
import { mkdir, mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import type { Page } from 'playwright-core';
import { build, type Rollup } from 'vite';
import { lancerChromium, servirPage } from '../../e2e/harness/chromium';
import { charge, ecrireRapport, mediane } from '../documents/commun';
import type * as Banc from './page';
import { appeler, mesurerSauvegarde } from './sauvegarde';

const ICI = fileURLToPath(new URL('.', import.meta.url));
const PAR_MODULE = Number(process.env.ECHANGES_PAR_MODULE ?? 2000);
/** The large backup: 100 000 records, one run. 0 skips it. */
const PAR_MODULE_GRAND = Number(process.env.ECHANGES_PAR_MODULE_GRAND ?? 20_000);
const PARTIES = (process.env.ECHANGES_PARTIES ?? 'sauvegarde,csv').split(',');
const MEMBRES = Number(process.env.ECHANGES_MEMBRES ?? 10_000);
const TOURS = Number(process.env.ECHANGES_TOURS ?? 5);
const OBJECTIF_CSV = 5;
const OBJECTIF_TACHE_MS = 100;

type Fonctions = typeof Banc;

async function paquet(dossier: string): Promise<void> {
  const sortie = (await build({
    configFile: false,
    logLevel: 'warn',
    build: { write: false, lib: { entry: join(ICI, 'page.ts'), formats: ['iife'], name: 'echangesBench' } },
  })) as Rollup.RollupOutput | Rollup.RollupOutput[];
  // The entry and every file it loads (the workers among them).
  const fichiers = (Array.isArray(sortie) ? sortie[0] : sortie).output;
  for (const f of fichiers) {
    const chemin = join(dossier, f === fichiers[0] ? 'banc.js' : f.fileName);
    await mkdir(dirname(chemin), { recursive: true });
    await writeFile(chemin, f.type === 'chunk' ? f.code : f.source);
  }
  await writeFile(join(dossier, 'index.html'), '<!doctype html><meta charset="utf-8"><title>banc</title><script src="banc.js"></script>');
}

function python(args: string[]): Record<string, number> {
  const r = spawnSync('python3', [join(ICI, 'reference.py'), ...args], { maxBuffer: 1 << 20 });
  if (r.status !== 0) throw new Error(`reference.py : ${r.stderr}`);
  return JSON.parse(r.stdout.toString());
}

const med = <T>(v: T[], f: (x: T) => number) => mediane(v.map(f));
const ms = (x: number) => `${x.toFixed(0)} ms`;
const rapport = (a: number, b: number) => (a / b).toFixed(2);

async function principal(): Promise<void> {
  const dossier = await mkdtemp(join(tmpdir(), 'banc-echanges-'));
  await paquet(dossier);
  const serveur = await servirPage(dossier);
  const session = await lancerChromium();
  try {
    const page = await session.ouvrir(serveur.url);
    await page.waitForFunction(() => 'echangesBench' in globalThis);
    const lignes: string[] = [`Sauvegarde chiffrée et CSV, Chromium sans interface, ${new Date().toISOString()}`];
    let tachesTenues = true;
    if (PARTIES.includes('sauvegarde')) {
      for (const [parModule, tours] of [[PAR_MODULE, TOURS], [PAR_MODULE_GRAND, 1]] as const) {
        if (parModule <= 0) continue;
        try {
          const s = await mesurerSauvegarde(page, dossier, parModule, tours);
          lignes.push(...s.lignes);
          tachesTenues &&= s.tenu;
        } catch (e) {
          // 100 000 records make a file whose Base64 text exceeds what the engine holds in one string.
          lignes.push(`Sauvegarde de ${parModule} fiches par module : non mesurée — ${e instanceof Error ? e.message.split('\n')[0] : String(e)}`);
          tachesTenues = false;
        }
      }
    }
    if (!PARTIES.includes('csv')) {
      lignes.push(`(${charge()})`);
      await ecrireRapport('echanges.txt', lignes);
      return;
    }

    await appeler(page, 'preparerMembres', MEMBRES);
    const donnees = join(dossier, 'membres.json');
    await writeFile(donnees, JSON.stringify(await appeler(page, 'donneesCsv')));
    type Csv = Awaited<ReturnType<Fonctions['exporterCsv']>>;
    type Lecture = Awaited<ReturnType<Fonctions['lireCsv']>>;
    type Import = Awaited<ReturnType<Fonctions['importerCsvBanc']>>;
    const ecritures: Csv[] = [];
    const lectures: Lecture[] = [];
    const imports: Import[] = [];
    const refsCsv: Record<string, number>[] = [];
    const fichierCsv = join(dossier, 'membres.csv');
    for (let tour = 0; tour <= TOURS; tour++) {
      const e = await appeler(page, 'exporterCsv');
      await writeFile(fichierCsv, await appeler(page, 'texteCsv'));
      const l = await appeler(page, 'lireCsv');
      const i = await appeler(page, 'importerCsvBanc');
      if (e.lignes !== MEMBRES || l.lignes !== MEMBRES || i.importees !== MEMBRES) throw new Error(`CSV : ${e.lignes} / ${l.lignes} / ${i.importees} lignes`);
      const ref = python(['csv', fichierCsv, donnees, '1']);
      if (ref.lignes !== MEMBRES) throw new Error(`Python lit ${ref.lignes} lignes`);
      console.log(`CSV, tour ${tour}${tour === 0 ? ' (mise en route, non comptée)' : ''} : export ${ms(e.ms)} (Python ${ms(ref.ecriture)}), lecture ${ms(l.ms)} (Python ${ms(ref.lecture)}), import complet ${ms(i.ms)}`);
      if (process.env.ECHANGES_DETAIL) console.log(JSON.stringify({ export: e.longues, lecture: l.longues, import: [i.etapes, i.longues] }));
      if (tour === 0) continue;
      ecritures.push(e);
      lectures.push(l);
      imports.push(i);
      refsCsv.push(ref);
    }

    // The members table then holds MEMBRES records, the other tables PAR_MODULE each: one package.
    type PaquetE = Awaited<ReturnType<Fonctions['exporterPaquetBanc']>>;
    type PaquetI = Awaited<ReturnType<Fonctions['importerPaquetBanc']>>;
    const paquetsE: PaquetE[] = [];
    const paquetsI: PaquetI[] = [];
    const refsPaquet: Record<string, number>[] = [];
    const fichierPaquet = join(dossier, 'paquet.json');
    for (let tour = 0; tour <= TOURS; tour++) {
      const e = await appeler(page, 'exporterPaquetBanc');
      await writeFile(fichierPaquet, await appeler(page, 'texteDuPaquet'));
      const i = await appeler(page, 'importerPaquetBanc');
      const ref = python(['paquet', fichierPaquet, '1']);
      if (i.ajoutes !== ref.fiches) throw new Error(`paquet : ${i.ajoutes} ajoutées, Python lit ${ref.fiches}`);
      console.log(`paquet, tour ${tour}${tour === 0 ? ' (mise en route, non comptée)' : ''} : export ${ms(e.ms)} (Python ${ms(ref.ecriture)}), import ${ms(i.ms)} (Python lecture ${ms(ref.lecture)}), tâche la plus longue ${ms(e.plusLongueMs)} / ${ms(i.plusLongueMs)}`);
      if (process.env.ECHANGES_DETAIL) console.log(JSON.stringify({ export: e.longues, import: i.longues }));
      if (tour === 0) continue;
      paquetsE.push(e);
      paquetsI.push(i);
      refsPaquet.push(ref);
    }

    const cE = med(ecritures, (x) => x.ms);
    const cL = med(lectures, (x) => x.ms);
    const cI = med(imports, (x) => x.ms);
    const pcE = med(refsCsv, (x) => x.ecriture);
    const pcL = med(refsCsv, (x) => x.lecture);
    const tacheCsv = (v: { plusLongueMs: number }[]) => Math.max(...v.map((x) => x.plusLongueMs));
    const blocage = (v: { blocageMs: number }[]) => ms(Math.max(...v.map((x) => x.blocageMs)));
    const csvTenu = cE / pcE <= OBJECTIF_CSV && cL / pcL <= OBJECTIF_CSV;
    const pires = [ecritures, lectures, imports, paquetsE, paquetsI].map((v) => Math.max(...v.map((x) => Math.max(x.plusLongueHorsDerivationMs, x.blocageMs))));
    const csvReactif = pires.every((x) => x <= OBJECTIF_TACHE_MS);

    await ecrireRapport('echanges.txt', [
      ...lignes,
      `CSV de ${MEMBRES} membres (fichier de ${(ecritures[0].octets / 1048576).toFixed(1)} Mio) :`,
      `  Export (fiches listées → fichier en Base64) : page ${ms(cE)}, Python csv ${ms(pcE)}, rapport ${rapport(cE, pcE)}`,
      `  Lecture de l'import (octets → valeurs des fiches) : page ${ms(cL)}, Python csv ${ms(pcL)}, rapport ${rapport(cL, pcL)}`,
      `  Import complet (lecture + ${MEMBRES} enregistrements journalisés dans le magasin) : page ${ms(cI)} ; rapport à la lecture Python ${rapport(cI, pcL)} (Python n'écrit rien)`,
      `  Plus longue tâche du fil principal (pire des ${TOURS} tours) : export ${ms(tacheCsv(ecritures))}, lecture ${ms(tacheCsv(lectures))}, import complet ${ms(tacheCsv(imports))}`,
      `    (plus long blocage vu par une boucle de messages : export ${blocage(ecritures)}, lecture ${blocage(lectures)}, import complet ${blocage(imports)})`,
      `  Objectif : au plus ${OBJECTIF_CSV}× la référence (export et lecture) — ${csvTenu ? 'tenu' : 'NON tenu'}`,
      `Paquet de synchronisation (${paquetsI[0].ajoutes} fiches, ${(paquetsE[0].octets / 1048576).toFixed(1)} Mio) :`,
      `  Export (tables lues → fichier en Base64) : page ${ms(med(paquetsE, (x) => x.ms))}, Python json ${ms(med(refsPaquet, (x) => x.ecriture))}, rapport ${rapport(med(paquetsE, (x) => x.ms), med(refsPaquet, (x) => x.ecriture))}`,
      `  Import (texte → fiches écrites et journalisées) : page ${ms(med(paquetsI, (x) => x.ms))} ; Python json (lecture seule) ${ms(med(refsPaquet, (x) => x.lecture))}, rapport ${rapport(med(paquetsI, (x) => x.ms), med(refsPaquet, (x) => x.lecture))}`,
      `  Plus longue tâche du fil principal (pire des ${TOURS} tours) : export ${ms(tacheCsv(paquetsE))}, import ${ms(tacheCsv(paquetsI))}`,
      `    (plus long blocage vu par une boucle de messages : export ${blocage(paquetsE)}, import ${blocage(paquetsI)})`,
      `CSV et paquet, médianes de ${TOURS} tours (après un tour de mise en route) ; réactivité : aucune tâche ni aucun blocage de plus de ${OBJECTIF_TACHE_MS} ms — ${csvReactif ? 'tenu' : 'NON tenu'}`,
      `Sauvegarde : objectifs ${tachesTenues ? 'tenus' : 'NON tenus'}`,
      `(${charge()})`,
    ]);
  } finally {
    await session.fermer();
    await serveur.fermer();
    await rm(dossier, { recursive: true, force: true });
  }
}

principal().catch((e) => {
  console.error(e);
  process.exit(1);
});
