// The page's side of the bridge to the desktop host. The host injects `window.talvorHote` before any
// page script runs; it is looked up at every call so that a page without a host (a collaborator's
// browser, a development server) simply takes its no-host path.
import type { CommandeHote } from './commandesHote';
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
 * Invokes a host command. Resolves with the command's result as the host returns it (a text such as
 * a path or JSON, a number, or null); rejects with an Error whose message is the host's French text.
 * Callers test `hotePresent()` first; without a host it rejects with MESSAGE_SANS_HOTE.
 */
export async function invoquerHote(commande: CommandeHote, args: object = {}): Promise<unknown> {
  const invoquer = trouverInvocation();
  if (!invoquer) throw new Error(MESSAGE_SANS_HOTE);
  try {
    return await invoquer(commande, args);
  } catch (erreur) {
    throw new Error(texteErreur(erreur));
  }
}

/** A result that is a JSON text, parsed; any other result returned as it is. */
export function lireResultatJson<T = unknown>(resultat: unknown): T {
  return (typeof resultat === 'string' ? JSON.parse(resultat) : resultat) as T;
}

// ---- Values callers use when there is no host or the call fails ----

/** Answer of a sharing start without a host: the default status, addressed at the page's own origin. */
export function statutDemarrageSansHote(origine: string): StatutPartage {
  return { ...statutPartageParDefaut(), url_base: origine };
}

/** Answer of a snapshot push without a host. */
export function resultatSnapshotSansHote(): { ok: boolean; revision: number } {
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
