// Shared by the two pilots of the data-core benchmark: the bundle, the OpenSSL reference, the report.
import { spawnSync } from 'node:child_process';
import { mkdir, writeFile } from 'node:fs/promises';
import { cpus, loadavg } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { build, type Rollup } from 'vite';

const ICI = fileURLToPath(new URL('.', import.meta.url));
export const RESULTATS = join(ICI, '..', 'results');
export const ITERATIONS = 600_000;
export const SECRET = '246810';
export const SEL = '00112233445566778899aabbccddeeff';
export const FICHES = Number(process.env.COEUR_FICHES ?? 10_000);
export const TOURS = 5;

export const LOT = 500;

/** Names of the functions of page.ts. */
export type FonctionBench =
  | 'mesurerPbkdf2'
  | 'preparer'
  | 'ecrireLot'
  | 'ecrireLotReference'
  | 'ecrireUneParUne'
  | 'ecrireUneParUneReference'
  | 'lire'
  | 'verifier';

/** Saves measured one at a time (each awaited), for the latency of a single save. */
export const UNE_PAR_UNE = Number(process.env.COEUR_UNE_PAR_UNE ?? 1_000);

/** page.ts bundled as one classic script defining `coeurBench`. */
export async function paquet(): Promise<string> {
  const sortie = (await build({
    configFile: false,
    logLevel: 'warn',
    build: { write: false, lib: { entry: join(ICI, 'page.ts'), formats: ['iife'], name: 'coeurBench' } },
  })) as Rollup.RollupOutput | Rollup.RollupOutput[];
  return (Array.isArray(sortie) ? sortie[0] : sortie).output[0].code;
}

/** OpenSSL's PBKDF2 at the same count on the same machine: median wall time of TOURS runs. */
export function opensslMs(): { ms: number; empreinte: string } {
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

/** Runs the measures through `appeler` (one function of page.ts inside the engine) and reports. */
export async function mesurerEtRapporter(
  moteur: string,
  fichier: string,
  appeler: <T>(fonction: FonctionBench, args: unknown[]) => Promise<T>,
): Promise<void> {
  const pbkdf2 = await appeler<{ ms: number; empreinte: string }>('mesurerPbkdf2', [SECRET, SEL, ITERATIONS, TOURS]);
  const reference = opensslMs();
  if (pbkdf2.empreinte !== reference.empreinte) throw new Error(`PBKDF2 : empreintes différentes entre ${moteur} et OpenSSL`);
  await appeler('preparer', []);
  // Store and bare reference alternate group by group, so that both see the same machine.
  const alterner = async (total: number, store: FonctionBench, reference: FonctionBench) => {
    let storeMs = 0;
    let referenceMs = 0;
    for (let debut = 0; debut < total; debut += LOT) {
      const n = Math.min(LOT, total - debut);
      storeMs += await appeler<number>(store, [debut, n]);
      referenceMs += await appeler<number>(reference, [debut, n]);
    }
    return [storeMs, referenceMs];
  };
  const [ecritureMs, referenceMs] = await alterner(FICHES, 'ecrireLot', 'ecrireLotReference');
  const [uneMs, uneReferenceMs] = await alterner(UNE_PAR_UNE, 'ecrireUneParUne', 'ecrireUneParUneReference');
  const lu = await appeler<{ premiereMs: number; lectureMs: number; lues: number; lectureReferenceMs: number }>('lire', []);
  const v = await appeler<{ verification: { intact: boolean; total: number }; ms: number }>('verifier', []);
  const parSeconde = (n: number, ms: number) => Math.round((n * 1000) / ms);
  const texte = [
    `== ${moteur}`,
    `PBKDF2-HMAC-SHA-256 ${ITERATIONS} iterations (median of ${TOURS}):`,
    `  hacherSecret in the engine : ${pbkdf2.ms.toFixed(1)} ms`,
    `  openssl kdf (reference)    : ${reference.ms.toFixed(1)} ms`,
    `  ratio engine / openssl     : ${(pbkdf2.ms / reference.ms).toFixed(2)}  (goal <= 1.5)`,
    `Record store, ${FICHES} records fired together in groups of ${LOT} (an import, a synchronisation), store and bare reference alternating:`,
    `  enregistrerFiche x${FICHES}, each journalled : ${(ecritureMs / 1000).toFixed(2)} s = ${parSeconde(FICHES, ecritureMs)} records/s  (goal < 20 s)`,
    `  bare IndexedDB, one transaction per group  : ${(referenceMs / 1000).toFixed(2)} s; ratio store / bare = ${(ecritureMs / referenceMs).toFixed(2)}`,
    `One save at a time, each awaited (${UNE_PAR_UNE} records):`,
    `  enregistrerFiche, each journalled          : ${(uneMs / UNE_PAR_UNE).toFixed(2)} ms per save = ${parSeconde(UNE_PAR_UNE, uneMs)} records/s`,
    `  bare IndexedDB put, one transaction each   : ${(uneReferenceMs / UNE_PAR_UNE).toFixed(2)} ms; ratio store / bare = ${(uneMs / uneReferenceMs).toFixed(2)}`,
    `Reading the whole table (${lu.lues} records), goal < 200 ms:`,
    `  lireFiches, first read after opening       : ${lu.premiereMs.toFixed(1)} ms`,
    `  lireFiches, median of 5                    : ${lu.lectureMs.toFixed(1)} ms = ${parSeconde(lu.lues, lu.lectureMs)} records/s`,
    `  bare IndexedDB getAll, median of 5         : ${lu.lectureReferenceMs.toFixed(1)} ms; ratio store / bare = ${(lu.lectureMs / lu.lectureReferenceMs).toFixed(2)}`,
    `  verifierJournal (${v.verification.total} entries, intact=${v.verification.intact}) : ${v.ms.toFixed(0)} ms`,
    `  (load average at the end: ${loadavg().map((x) => x.toFixed(1)).join(' ')} on ${cpus().length} cores)`,
  ].join('\n');
  console.log(texte);
  await mkdir(RESULTATS, { recursive: true });
  await writeFile(join(RESULTATS, fichier), `${texte}\n`);
}
