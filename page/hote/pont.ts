// The page's side of the bridge to the desktop host. The host injects `window.talvorHote` before any
// page script runs; it is looked up at every call so that a page without a host (a collaborator's
// browser, a development server) simply takes its no-host path.
import type { ArgumentsHote, CommandeHote, ResultatEnvoiInstantane, ResultatHote } from './commandesHote';
import { LECTEURS_HOTE } from './lecturesHote';
import { statutPartageParDefaut, type StatutPartage } from '../core/partage/statut';

export interface PontHote {
  invoquer(commande: string, args: object): Promise<unknown>;
}

declare global {
  interface Window {
    talvorHote?: PontHote;
    /** Reserved for an internal transport; not defined by the host today. */
    __talvorHoteInterne?: PontHote;
  }
}

export type InvocationHote = (commande: string, args: object) => Promise<unknown>;

function fenetre(): Window | undefined {
  return typeof window === 'undefined' ? undefined : window;
}

/** The host's invocation function, or null when the page runs without a host. */
export function trouverInvocation(): InvocationHote | null {
  const w = fenetre();
  if (!w) return null;
  for (const pont of [w.talvorHote, w.__talvorHoteInterne]) {
    if (pont && typeof pont.invoquer === 'function') {
      return (commande, args) => pont.invoquer(commande, args);
    }
  }
  return null;
}

export function hotePresent(): boolean {
  return trouverInvocation() !== null;
}

/** Text of a bridge failure: the host's French message itself, without an "Error:" prefix. */
export function texteErreur(erreur: unknown): string {
  if (erreur instanceof Error) return erreur.message;
  if (typeof erreur === 'string') return erreur;
  if (erreur && typeof erreur === 'object' && typeof (erreur as { message?: unknown }).message === 'string') {
    return (erreur as { message: string }).message;
  }
  return String(erreur);
}

export const MESSAGE_SANS_HOTE = "L'application de bureau n'est pas disponible.";

/**
 * A way to the host's commands that answers as the host does: the window's bridge, or in tests the
 * sharing server run without a window.
 */
export interface TransportHote {
  present(): boolean;
  /** Resolves with the command's answer as sent; rejects with an Error whose message is the host's French text. */
  invoquer(commande: CommandeHote, args: object): Promise<unknown>;
}

/** The window's bridge; without a host every call rejects with MESSAGE_SANS_HOTE. */
export const transportFenetre: TransportHote = {
  present: hotePresent,
  async invoquer(commande, args) {
    const invoquer = trouverInvocation();
    if (!invoquer) throw new Error(MESSAGE_SANS_HOTE);
    try {
      return await invoquer(commande, args);
    } catch (erreur) {
      throw new Error(texteErreur(erreur));
    }
  },
};

/** A command's arguments, optional when it takes none. */
type ArgumentsDe<C extends CommandeHote> = Record<string, never> extends ArgumentsHote<C> ? [args?: ArgumentsHote<C>] : [args: ArgumentsHote<C>];

/** Calls a command through `transport` and reads its answer into the command's result. */
export async function appelerHote<C extends CommandeHote>(transport: TransportHote, commande: C, ...[args]: ArgumentsDe<C>): Promise<ResultatHote<C>> {
  const lire: (brute: unknown) => ResultatHote<C> = LECTEURS_HOTE[commande];
  return lire(await transport.invoquer(commande, args ?? {}));
}

/**
 * Invokes a host command through the window's bridge and reads its answer. Rejects with an Error
 * whose message is the host's French text. Callers test `hotePresent()` first; without a host it
 * rejects with MESSAGE_SANS_HOTE.
 */
export function invoquerHote<C extends CommandeHote>(commande: C, ...args: ArgumentsDe<C>): Promise<ResultatHote<C>> {
  return appelerHote(transportFenetre, commande, ...args);
}

// ---- Values callers use when there is no host or the call fails ----

/** Answer of a sharing start without a host: the default status, addressed at the page's own origin. */
export function statutDemarrageSansHote(origine: string): StatutPartage {
  return { ...statutPartageParDefaut(), url_base: origine };
}

/** Answer of a snapshot push without a host. */
export function resultatSnapshotSansHote(): ResultatEnvoiInstantane {
  return { ok: false, revision: 0 };
}

/** Answer of a mutation drain without a host. */
export function resultatTirageSansHote(): {
  mutations: unknown[];
  sessions: Record<string, unknown>[];
  revision: number;
} {
  return { mutations: [], sessions: [], revision: 0 };
}
