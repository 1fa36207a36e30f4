// The relay's way to the sharing server's commands: the desktop host's bridge in the owner's window;
// any other transport that speaks the same commands (the server run without a window) in tests.
import type { CommandeHote } from '../../hote/commandesHote';
import { hotePresent, invoquerHote, lireResultatJson } from '../../hote/pont';
import type { Mutation, TirageMutations } from '../../core/partage/mutation';
import type { SessionWifi } from '../../core/partage/session';
import type { Compte } from '../../core/comptes/compte';

export interface PontWifi {
  present(): boolean;
  /** Resolves with the command's result; rejects with an Error carrying the host's French message. */
  invoquer(commande: CommandeHote, args: object): Promise<unknown>;
}

export const pontHote: PontWifi = { present: hotePresent, invoquer: invoquerHote };

export const PORT_DEMARRAGE = 47820;

/** A drain answer read key by key: what is missing or of another type counts as empty. */
export function lireTirage(resultat: unknown): TirageMutations {
  const brut = lireResultatJson<unknown>(resultat);
  const t = (brut && typeof brut === 'object' ? brut : {}) as Record<string, unknown>;
  return {
    mutations: Array.isArray(t.mutations) ? (t.mutations as Mutation[]) : [],
    comptes_maj: Array.isArray(t.comptes_maj) ? (t.comptes_maj as Compte[]) : null,
    invitations_maj: Array.isArray(t.invitations_maj) ? t.invitations_maj : null,
    sessions: Array.isArray(t.sessions) ? (t.sessions as SessionWifi[]) : undefined,
    revision: typeof t.revision === 'number' ? t.revision : undefined,
  };
}
