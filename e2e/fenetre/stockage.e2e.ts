// The record store and the journal against the real IndexedDB of the desktop window's engine. The
// data core is bundled here and run inside the page through WebDriver, so the application ships no
// test entry point of any kind.
import { fileURLToPath } from 'node:url';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { build, type Rollup } from 'vite';
import { Fenetre } from '../harness/fenetre';

const ENTREE = fileURLToPath(new URL('./stockage.page.ts', import.meta.url));
const PREFIXE = `e2e-${Date.now()}`;

let code = '';
let fenetre: Fenetre | undefined;
let dossier = '';

async function paquet(): Promise<string> {
  const sortie = (await build({
    configFile: false,
    logLevel: 'warn',
    build: { write: false, minify: true, lib: { entry: ENTREE, formats: ['iife'], name: 'talvorE2eStockage' } },
  })) as Rollup.RollupOutput | Rollup.RollupOutput[];
  return (Array.isArray(sortie) ? sortie[0] : sortie).output[0].code;
}

async function appeler<T>(f: Fenetre, fonction: string): Promise<T> {
  const r = await f.executerAsync<{ ok: boolean; valeur?: T; erreur?: string }>(
    `${code}
const fin = arguments[arguments.length - 1];
talvorE2eStockage[arguments[0]](arguments[1]).then(
  (valeur) => fin({ ok: true, valeur }),
  (e) => fin({ ok: false, erreur: String((e && e.stack) || e) }),
);`,
    [fonction, PREFIXE],
  );
  if (!r.ok) throw new Error(`${fonction} : ${r.erreur}`);
  return r.valeur as T;
}

async function ouvrir(): Promise<Fenetre> {
  const f = await Fenetre.ouvrir(dossier ? { dossier } : {});
  dossier = f.dossier;
  await f.attendre('document.readyState === "complete"');
  return f;
}

interface Etat {
  fiches: { id: string; version: number; montant: number }[];
  tombstones: string[];
  actions: string[];
  verification: { intact: boolean; total: number; anomalieIndex?: number };
}

describe('record store in the desktop window', () => {
  beforeAll(async () => {
    code = await paquet();
    fenetre = await ouvrir();
  });

  afterAll(async () => {
    await fenetre?.fermer();
    if (dossier) fenetre?.supprimer();
  });

  const attendu = {
    fiches: [{ id: `${PREFIXE}-a`, version: 2, montant: 19000 }],
    tombstones: [`caisse_velisa|${PREFIXE}-b`],
    actions: [
      `CREATION caisse_velisa:${PREFIXE}-a version=1`,
      `CREATION caisse_velisa:${PREFIXE}-b version=1`,
      `MODIFICATION caisse_velisa:${PREFIXE}-a version=2`,
      'SUPPRESSION_GROUPEE caisse_velisa nb=1',
    ],
  };

  it('saves, edits and deletes with tombstone and chained journal entries', async () => {
    const etat = await appeler<Etat>(fenetre!, 'ecrire');
    expect(etat).toMatchObject(attendu);
    expect(etat.verification.intact).toBe(true);
  });

  it('finds the same records, tombstone and intact chain after the program restarts', async () => {
    await fenetre!.fermer();
    fenetre = await ouvrir();
    const etat = await appeler<Etat>(fenetre, 'relire');
    expect(etat).toMatchObject(attendu);
    expect(etat.verification.intact).toBe(true);
  });

  it('detects a journal entry altered behind the store at its position', async () => {
    const r = await appeler<{ index: number; verification: Etat['verification'] }>(fenetre!, 'falsifier');
    expect(r.index).toBeGreaterThanOrEqual(0);
    expect(r.verification).toMatchObject({ intact: false, anomalieIndex: r.index });
  });
});
