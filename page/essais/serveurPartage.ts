// Test helper: the real sharing server, run without a window (build/host/talvor-serveur-partage),
// driven with the same commands the desktop host's bridge carries, and reached over HTTP on 127.0.0.1.
import { spawn, type ChildProcessWithoutNullStreams } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';

const RACINE = fileURLToPath(new URL('../..', import.meta.url));
export const PROGRAMME_SERVEUR = process.env.TALVOR_SERVEUR_PARTAGE ?? join(RACINE, 'build', 'host', 'talvor-serveur-partage');

export interface ServeurPartageEssai {
  /** Folder given as LOCALAPPDATA: the server's state and queue files live under it. */
  readonly dossier: string;
  present(): boolean;
  invoquer(commande: string, args: object): Promise<unknown>;
  /** Calls `rappel` each time the server accepted a collaborator's change (the tool's event lines). */
  ecouterChangements(rappel: () => void): () => void;
  /** Ends the server; its folder is removed unless `garderDossier` (a restart on the same files follows). */
  fermer(garderDossier?: boolean): Promise<void>;
}

export function lancerServeurPartage(dossier = mkdtempSync(join(tmpdir(), 'talvor-partage-'))): ServeurPartageEssai {
  if (!existsSync(PROGRAMME_SERVEUR)) throw new Error(`${PROGRAMME_SERVEUR} absent : construisez l'hôte (cmake --build build).`);
  const processus: ChildProcessWithoutNullStreams = spawn(PROGRAMME_SERVEUR, [], {
    env: { ...process.env, LOCALAPPDATA: dossier },
    stdio: ['pipe', 'pipe', 'pipe'],
  });
  const attentes: Array<{ ok(v: unknown): void; ko(e: Error): void }> = [];
  const ecouteurs = new Set<() => void>();
  createInterface({ input: processus.stdout }).on('line', (ligne) => {
    const reponse = JSON.parse(ligne) as { resultat?: unknown; erreur?: string; evenement?: string };
    // An event line comes between answers; it answers nothing.
    if (reponse.evenement !== undefined) return ecouteurs.forEach((e) => e());
    const attente = attentes.shift();
    if (!attente) return;
    if (reponse.erreur !== undefined) attente.ko(new Error(reponse.erreur));
    else attente.ok(reponse.resultat);
  });
  processus.on('exit', () => attentes.splice(0).forEach((a) => a.ko(new Error('serveur arrêté'))));
  return {
    dossier,
    present: () => processus.exitCode === null,
    ecouterChangements: (rappel) => {
      ecouteurs.add(rappel);
      return () => ecouteurs.delete(rappel);
    },
    invoquer: (commande, args) =>
      new Promise((ok, ko) => {
        attentes.push({ ok, ko });
        processus.stdin.write(`${JSON.stringify({ commande, arguments: args })}\n`);
      }),
    fermer: async (garderDossier = false) => {
      if (processus.exitCode === null) {
        const fin = new Promise((r) => processus.once('exit', r));
        processus.stdin.end();
        await fin;
      }
      if (!garderDossier) rmSync(dossier, { recursive: true, force: true });
    },
  };
}

/** A collaborator's calls to the server, as a phone's page makes them. */
export class ClientCollaborateur {
  jeton = '';
  constructor(readonly base: string) {}

  async appel<T = Record<string, unknown>>(chemin: string, corps?: unknown): Promise<{ statut: number; corps: T }> {
    const r = await fetch(`${this.base}${chemin}`, {
      method: corps === undefined ? 'GET' : 'POST',
      headers: {
        ...(corps === undefined ? {} : { 'content-type': 'application/json' }),
        ...(this.jeton ? { authorization: `Bearer ${this.jeton}` } : {}),
      },
      body: corps === undefined ? undefined : JSON.stringify(corps),
    });
    return { statut: r.status, corps: (await r.json()) as T };
  }
}
