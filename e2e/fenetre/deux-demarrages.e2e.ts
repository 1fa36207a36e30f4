// Two starts of the program on the same data. Two programs on one folder each keep their own copy
// of the page's storage: saves made at the same moment in both were refused by the engine
// ("Unable to store record in object store"), a preference written by one was lost at the next start,
// and each ran its own sharing server on its own port. So a second start raises the running window
// and exits; another data folder still runs beside it.
import { spawn, type ChildProcess } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { build, type Rollup } from 'vite';
import { premierDemarrageFenetre } from '../harness/demarrage';
import { environnement, Fenetre, PROGRAMME } from '../harness/fenetre';

const ENTREE = fileURLToPath(new URL('./deuxDemarrages.page.ts', import.meta.url));

let code = '';
let premiere: Fenetre | undefined;
const lances: ChildProcess[] = [];

async function paquet(): Promise<string> {
  const sortie = (await build({
    configFile: false,
    logLevel: 'warn',
    build: { write: false, minify: true, lib: { entry: ENTREE, formats: ['iife'], name: 'talvorE2eDeuxDemarrages' } },
  })) as Rollup.RollupOutput | Rollup.RollupOutput[];
  return (Array.isArray(sortie) ? sortie[0] : sortie).output[0].code;
}

async function appeler<T>(f: Fenetre, fonction: string, argument: unknown = {}): Promise<T> {
  const r = await f.executerAsync<{ ok: boolean; valeur?: T; erreur?: string }>(
    `${code}
const fin = arguments[arguments.length - 1];
talvorE2eDeuxDemarrages[arguments[0]](arguments[1]).then(
  (valeur) => fin({ ok: true, valeur }),
  (e) => fin({ ok: false, erreur: String((e && e.stack) || e) }),
);`,
    [fonction, argument],
  );
  if (!r.ok) throw new Error(`${fonction} : ${r.erreur}`);
  return r.valeur as T;
}

interface Etat {
  ids: string[];
  journal: number;
  verification: { intact: boolean; total: number };
}

/** Starts the program as a launcher does, on the folders of `dossier`; resolves with how it ended. */
function lancer(dossier: string): Promise<{ statut: number | null; erreur: string }> {
  const programme = spawn(PROGRAMME, [], { env: environnement(dossier), stdio: ['ignore', 'ignore', 'pipe'] });
  lances.push(programme);
  let erreur = '';
  programme.stderr.on('data', (d) => (erreur += String(d)));
  // Bounded by the test's own timeout: a second window that stays open fails the test.
  return new Promise((ok) => programme.once('exit', (statut) => ok({ statut, erreur })));
}

describe('deux démarrages sur les mêmes données', () => {
  beforeAll(async () => {
    code = await paquet();
    premiere = await Fenetre.ouvrir();
    await premierDemarrageFenetre(premiere);
  });

  afterAll(async () => {
    // A second program that stayed open (the test has failed then) ends with the suite.
    for (const p of lances) if (p.exitCode === null && p.signalCode === null) p.kill('SIGTERM');
    await premiere?.fermer();
    premiere?.supprimer();
  });

  it('un second lancement appelle la fenêtre ouverte et s’arrête ; rien n’est perdu ni refusé', async () => {
    const f = premiere!;
    const [second] = await Promise.all([lancer(f.dossier), appeler<string[]>(f, 'ecrire', { prefixe: 'fenetre-avant', nombre: 20 })]);
    expect(second.statut).toBe(0);
    expect(second.erreur).toContain('TALVOR Velisa Pro est déjà ouvert sur ces données : sa fenêtre passe au premier plan.');

    // The first window goes on as before: every save kept, the journal whole.
    expect(await appeler<string[]>(f, 'ecrire', { prefixe: 'fenetre-apres', nombre: 20 })).toEqual([]);
    const etat = await appeler<Etat>(f, 'etat');
    expect(etat.ids).toHaveLength(40);
    expect(etat.verification).toEqual({ intact: true, total: etat.journal });
  });

  it('un autre dossier de données s’ouvre à côté, dans une fenêtre à lui', async () => {
    const autre = await Fenetre.ouvrir();
    try {
      await premierDemarrageFenetre(autre, 'Autre01');
      expect((await appeler<Etat>(autre, 'etat')).ids).toEqual([]);
    } finally {
      await autre.fermer();
      autre.supprimer();
    }
    expect((await appeler<Etat>(premiere!, 'etat')).ids).toHaveLength(40);
  });
});
