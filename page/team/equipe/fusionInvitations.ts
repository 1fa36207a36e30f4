// Merging the owner's invitation list with the one the sharing server hands back. The server
// ignores the owner's list while its own changes are not drained, so its list may lack the
// invitations the owner created meanwhile: neither side's list replaces the other.
import { estInvitation, NOMBRE_MAX_INVITATIONS, type Invitation } from '../../core/partage/invitation';

/** How far an invitation has gone; a status never moves back. */
function rang(statut: unknown): number {
  switch (statut) {
    case 'reservee':
      return 1;
    case 'consommee':
    case 'expiree':
    case 'annulee':
      return 2;
    default:
      return 0;
  }
}

function instant(i: Invitation): number {
  const t = Date.parse(i.cree_le);
  return Number.isNaN(t) ? Number.NEGATIVE_INFINITY : t;
}

/**
 * Union by `code`. For a code on both sides the owner's entry is kept (its link may have been
 * rewritten since) with the more advanced status; at equal rank the server's status. Newest first,
 * at most 30.
 */
export function fusionnerInvitations(proprietaire: readonly Invitation[], serveur: readonly unknown[]): Invitation[] {
  const parCode = new Map<string, Invitation>();
  for (const i of proprietaire) if (!parCode.has(i.code)) parCode.set(i.code, i);
  for (const s of serveur) {
    if (!estInvitation(s)) continue;
    const locale = parCode.get(s.code);
    if (!locale) parCode.set(s.code, s);
    else if (rang(s.statut) >= rang(locale.statut) && s.statut !== locale.statut) parCode.set(s.code, { ...locale, statut: s.statut });
  }
  return [...parCode.values()].sort((a, b) => instant(b) - instant(a)).slice(0, NOMBRE_MAX_INVITATIONS);
}
