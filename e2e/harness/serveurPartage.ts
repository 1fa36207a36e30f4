/**
 * The real sharing server for end-to-end tests: build/host/talvor-serveur-partage (the headless tool,
 * with the built page embedded) driven like the owner's page drives it, one JSON command per line.
 *
 *   const outil = await lancerOutilPartage(dossier);          // LOCALAPPDATA = dossier (state files)
 *   const statut = await outil.commande('demarrer_serveur_wifi', { port: 0, snapshotJson: '…' });
 *   const vidange = await outil.commande('tirer_mutations_wifi');   // JSON results come parsed
 *   outil.surEvenement((e) => …);                              // {evenement, revision}: a phone's change was accepted
 *   outil.tuer();                                              // SIGKILL: a power cut for the server
 *
 * Build it first: `npm run build`, then `cmake --build build -j2 --target talvor-serveur-partage`.
 */
import { spawn, type ChildProcessWithoutNullStreams } from 'node:child_process';
import { existsSync } from 'node:fs';
import { createServer } from 'node:net';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';

const RACINE_DEPOT = fileURLToPath(new URL('../..', import.meta.url));
export const OUTIL_PARTAGE = process.env.TALVOR_OUTIL_PARTAGE || join(RACINE_DEPOT, 'build', 'host', 'talvor-serveur-partage');

export const outilPartageDisponible = (): boolean => existsSync(OUTIL_PARTAGE);

/**
 * A port free on 127.0.0.1 now, chosen by the system: not 47820, which other suites on the same
 * machine and the program itself try first (a restart there could land on another's server).
 */
export function portLibre(): Promise<number> {
  return new Promise((ok, echec) => {
    const s = createServer()
      .once('error', echec)
      .listen(0, '127.0.0.1', () => {
        const adresse = s.address();
        s.close(() => (typeof adresse === 'object' && adresse ? ok(adresse.port) : echec(new Error('port inconnu'))));
      });
  });
}

/** A line the tool writes on its own: the server accepted a collaborator's change. */
export interface EvenementOutil {
  evenement: string;
  revision?: number;
}

export interface OutilPartage {
  /** Runs one command; resolves with its result (a JSON text parsed), rejects with its French error. */
  commande<T = unknown>(nom: string, args?: object): Promise<T>;
  /** Calls `rappel` with each event line the tool writes between answers; returns the function that stops. */
  surEvenement(rappel: (e: EvenementOutil) => void): () => void;
  tuer(): Promise<void>;
  fermer(): Promise<void>;
}

/** The event a line carries, or null for an answer line (which never has an "evenement" key). */
function lireEvenement(ligne: string): EvenementOutil | null {
  try {
    const o = JSON.parse(ligne) as { evenement?: unknown; revision?: unknown };
    if (typeof o.evenement !== 'string') return null;
    return typeof o.revision === 'number' ? { evenement: o.evenement, revision: o.revision } : { evenement: o.evenement };
  } catch {
    return null;
  }
}

export async function lancerOutilPartage(localAppData: string): Promise<OutilPartage> {
  const processus: ChildProcessWithoutNullStreams = spawn(OUTIL_PARTAGE, [], {
    env: { ...process.env, LOCALAPPDATA: localAppData },
    stdio: ['pipe', 'pipe', 'pipe'],
  });
  let tampon = '';
  const enAttente: ((ligne: string) => void)[] = [];
  const ecouteurs = new Set<(e: EvenementOutil) => void>();
  const fini = new Promise<void>((ok) => processus.once('exit', () => ok()));
  processus.stdout.setEncoding('utf8');
  processus.stdout.on('data', (morceau: string) => {
    tampon += morceau;
    for (let nl = tampon.indexOf('\n'); nl >= 0; nl = tampon.indexOf('\n')) {
      const ligne = tampon.slice(0, nl);
      tampon = tampon.slice(nl + 1);
      const evenement = lireEvenement(ligne);
      if (evenement) ecouteurs.forEach((e) => e(evenement));
      else enAttente.shift()?.(ligne);
    }
  });
  processus.stderr.resume();
  let file = Promise.resolve();
  const commande = <T>(nom: string, args: object = {}): Promise<T> => {
    const suite = file.then(
      () =>
        new Promise<T>((ok, echec) => {
          enAttente.push((ligne) => {
            const r = JSON.parse(ligne) as { resultat?: unknown; erreur?: string };
            if (r.erreur !== undefined) return echec(new Error(r.erreur));
            let v = r.resultat;
            if (typeof v === 'string') {
              try {
                v = JSON.parse(v);
              } catch {
                /* a plain text result */
              }
            }
            ok(v as T);
          });
          processus.stdin.write(`${JSON.stringify({ commande: nom, arguments: args })}\n`);
        }),
    );
    file = suite.then(
      () => undefined,
      () => undefined,
    );
    return suite;
  };
  return {
    commande,
    surEvenement(rappel) {
      ecouteurs.add(rappel);
      return () => ecouteurs.delete(rappel);
    },
    async tuer() {
      processus.kill('SIGKILL');
      await fini;
    },
    async fermer() {
      processus.stdin.end();
      const minuteur = setTimeout(() => processus.kill('SIGKILL'), 5000);
      await fini;
      clearTimeout(minuteur);
    },
  };
}
