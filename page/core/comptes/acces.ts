// Which accounts exist, which one is signed in, and how the application opens.
import { db } from '../db';
import type { Compte } from './compte';
import { lireSessionUid } from './session';

export function lireComptes(): Promise<Compte[]> {
  return db.comptes.toArray();
}

/** Accounts offered on the lock screen: the active ones, the owner first, then by identifier. */
export function comptesProposes(comptes: readonly Compte[]): Compte[] {
  return comptes
    .filter((c) => c.actif === true)
    .sort((a, b) => {
      const pa = a.role === 'proprietaire' ? 0 : 1;
      const pb = b.role === 'proprietaire' ? 0 : 1;
      return pa - pb || String(a.identifiant).localeCompare(String(b.identifiant), 'fr');
    });
}

export type EcranOuverture =
  | { ecran: 'initialisation' }
  | { ecran: 'deverrouille'; compte: Compte }
  | { ecran: 'verrouille'; comptes: Compte[] };

/** No account: first start. A session naming an active account: unlocked. Otherwise locked. */
export async function etatDemarrage(): Promise<EcranOuverture> {
  const comptes = await lireComptes();
  if (comptes.length === 0) return { ecran: 'initialisation' };
  const uid = lireSessionUid();
  const compte = uid ? comptes.find((c) => c.id === uid && c.actif === true) : undefined;
  if (compte) return { ecran: 'deverrouille', compte };
  return { ecran: 'verrouille', comptes: comptesProposes(comptes) };
}
