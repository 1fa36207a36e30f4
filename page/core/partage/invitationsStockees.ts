// The invitation list kept in the page's meta table.
import { db } from '../db';
import { CLE_INVITATIONS, estInvitation, type Invitation } from './invitation';

/** The stored list, newest first; empty when absent or unreadable. Malformed entries are left out. */
export async function lireInvitations(): Promise<Invitation[]> {
  const ligne = await db.meta.get(CLE_INVITATIONS);
  return Array.isArray(ligne?.valeur) ? (ligne.valeur as unknown[]).filter(estInvitation) : [];
}

export async function ecrireInvitations(liste: readonly Invitation[]): Promise<void> {
  await db.meta.put({ cle: CLE_INVITATIONS, valeur: [...liste] });
}
