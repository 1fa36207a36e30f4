// The backup half of the benchmark (run by pilote.ts): export and restore of the page's encrypted
// backup in Chromium, against Python decrypting the same file plus a bare IndexedDB write of the
// same records; the main thread's long tasks during each.
import { spawnSync } from 'node:child_process';
import { appendFile, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import type { Page } from 'playwright-core';
import { mediane } from '../documents/commun';
import type * as Banc from './page';

const ICI = fileURLToPath(new URL('.', import.meta.url));
/** Restore: at most this many times Python's decryption plus the bare store write. */
export const OBJECTIF_RESTAURATION = 2;
/** No main-thread task longer than this outside the key derivation. */
export const SEUIL_TACHE_MS = 100;

type Fonctions = typeof Banc;
type Nom = { [K in keyof Fonctions]: Fonctions[K] extends (...a: never[]) => unknown ? K : never }[keyof Fonctions];

export function appeler<N extends Nom>(page: Page, nom: N, ...args: Parameters<Fonctions[N]>): Promise<Awaited<ReturnType<Fonctions[N]>>> {
  return page.evaluate(
    ([n, a]) => (globalThis as unknown as { echangesBench: Record<string, (...x: unknown[]) => unknown> }).echangesBench[n](...a),
    [nom, args] as [string, unknown[]],
  ) as Promise<Awaited<ReturnType<Fonctions[N]>>>;
}

function python(args: string[]): Record<string, number> {
  const r = spawnSync('python3', [join(ICI, 'reference.py'), ...args], { maxBuffer: 1 << 20 });
  if (r.status !== 0) throw new Error(`reference.py : ${r.stderr}`);
  return JSON.parse(r.stdout.toString());
}

const ms = (x: number) => `${x.toFixed(0)} ms`;
const med = <T>(v: T[], f: (x: T) => number) => mediane(v.map(f));

/** The page's last backup file, copied to `chemin` in slices (a big file does not fit one message). */
async function copierFichier(page: Page, chemin: string, octets: number): Promise<void> {
  const TRANCHE = 32 << 20;
  await writeFile(chemin, '');
  for (let debut = 0; debut < octets; debut += TRANCHE) await appendFile(chemin, await appeler(page, 'trancheSauvegarde', debut, debut + TRANCHE));
}

type Export = Awaited<ReturnType<Fonctions['exporterSauvegarde']>>;
type Restauration = Awaited<ReturnType<Fonctions['restaurerSauvegardeBanc']>>;

const longues = (m: { longues: { duree: number }[] }) => m.longues.filter((l) => l.duree > SEUIL_TACHE_MS);

/**
 * `tours` measured runs (after one warm-up run when `tours` > 1) with `parModule` records per module.
 * Returns the report's lines and whether the targets hold.
 */
export async function mesurerSauvegarde(page: Page, dossier: string, parModule: number, tours: number): Promise<{ lignes: string[]; tenu: boolean }> {
  const fiches = await appeler(page, 'preparerSauvegardeBanc', parModule);
  const exports: Export[] = [];
  const restaurations: Restauration[] = [];
  const refs: (Record<string, number> & { ecriture: number })[] = [];
  const fichier = join(dossier, `sauvegarde-${fiches}.json`);
  const rodage = tours > 1 ? 1 : 0;
  for (let tour = 1 - rodage; tour <= tours; tour++) {
    const e = await appeler(page, 'exporterSauvegarde');
    const r = await appeler(page, 'restaurerSauvegardeBanc');
    if (r.lignes !== fiches || r.ignorees !== 0) throw new Error(`restauration : ${r.lignes} fiches, ${r.ignorees} ignorées`);
    const brute = await appeler(page, 'ecritureBruteReference');
    if (brute.fiches !== fiches) throw new Error(`écriture brute : ${brute.fiches} fiches`);
    await copierFichier(page, fichier, e.octets);
    const ref: Record<string, number> & { ecriture: number } = { ...python(['sauvegarde', fichier, 'phrase de banc 2026', '1']), ecriture: brute.ms };
    if (ref.fiches !== fiches) throw new Error(`Python lit ${ref.fiches} fiches`);
    console.log(
      `sauvegarde de ${fiches} fiches, tour ${tour}${tour === 0 ? ' (mise en route, non comptée)' : ''} : export ${ms(e.ms)} (Python ${ms(ref.export)}), ` +
        `restauration ${ms(r.ms)} (Python ${ms(ref.restauration)} + écriture brute ${ms(brute.ms)}), tâches > ${SEUIL_TACHE_MS} ms : ${longues(e).length} / ${longues(r).length}`,
    );
    if (process.env.ECHANGES_DETAIL) console.log(JSON.stringify({ export: [e.etapes, e.longues], restauration: [r.etapes, r.longues] }));
    if (tour === 0) continue;
    exports.push(e);
    restaurations.push(r);
    refs.push(ref);
  }

  const eTotal = med(exports, (x) => x.ms);
  const rTotal = med(restaurations, (x) => x.ms);
  const pe = med(refs, (x) => x.export);
  const pr = med(refs, (x) => x.restauration);
  const ecriture = med(refs, (x) => x.ecriture);
  const reference = pr + ecriture;
  const ratio = rTotal / reference;
  const pires = (v: { longues: { duree: number }[]; blocageMs: number }[]) => ({
    nombre: Math.max(...v.map((x) => longues(x).length)),
    plusLongue: Math.max(...v.map((x) => x.longues.reduce((m, l) => Math.max(m, l.duree), 0))),
    blocage: Math.max(...v.map((x) => x.blocageMs)),
  });
  const pe_ = pires(exports);
  const pr_ = pires(restaurations);
  const etapes = (v: { etapes: Record<string, number> }[]) =>
    Object.keys(v[0].etapes)
      .map((k) => `${k} à ${ms(med(v, (x) => x.etapes[k]))}`)
      .join(', ');
  const tenu = ratio <= OBJECTIF_RESTAURATION && pe_.nombre === 0 && pr_.nombre === 0;
  return {
    tenu,
    lignes: [
      `Sauvegarde de ${fiches} fiches (${parModule} par module), ${tours} tour(s) : fichier de ${(exports[0].octets / 1048576).toFixed(1)} Mio, clair de ${(refs[0].octets_clairs / 1048576).toFixed(1)} Mio`,
      `  Export (magasin lu → fichier prêt pour l'enregistrement de l'hôte, en Base64) : page ${ms(eTotal)} ; Python ${ms(pe)} (dérivation ${ms(med(refs, (x) => x.export_cle))}) ; rapport ${(eTotal / pe).toFixed(2)}`,
      `    étapes de la page (depuis le début) : ${etapes(exports)}`,
      `  Restauration (fichier choisi lu → tables remplacées, entrée de journal comprise) : page ${ms(rTotal)}`,
      `    référence : Python déchiffre ${ms(pr)} (dérivation ${ms(med(refs, (x) => x.restauration_cle))}) + écriture IndexedDB brute des mêmes fiches ${ms(ecriture)} = ${ms(reference)}`,
      `    rapport ${ratio.toFixed(2)} (objectif ≤ ${OBJECTIF_RESTAURATION})`,
      `    étapes de la page (depuis le début) : ${etapes(restaurations)}`,
      `  Tâches du fil principal de plus de ${SEUIL_TACHE_MS} ms (pire tour ; la dérivation PBKDF2 se fait hors du fil principal) : export ${pe_.nombre}, restauration ${pr_.nombre}`,
      `    plus longue tâche : export ${ms(pe_.plusLongue)}, restauration ${ms(pr_.plusLongue)} ; plus long blocage vu par une boucle de messages : export ${ms(pe_.blocage)}, restauration ${ms(pr_.blocage)}`,
      `  Objectif (rapport de restauration ≤ ${OBJECTIF_RESTAURATION}, aucune tâche > ${SEUIL_TACHE_MS} ms) : ${tenu ? 'tenu' : 'NON tenu'}`,
    ],
  };
}
