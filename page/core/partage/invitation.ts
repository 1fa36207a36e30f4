// A team invitation: a six-digit code valid 15 minutes that lets one collaborator join.

/** Server statuses, in the order an invitation moves through them; the last three are final. */
export type StatutInvitation = 'active' | 'reservee' | 'consommee' | 'expiree' | 'annulee';

export interface Invitation {
  code: string;
  collaborateur_id: string;
  identifiant: string;
  nom_complet: string;
  telephone_whatsapp: string;
  lien_local: string;
  cree_le: string;
  expire_le: string;
  expire_le_ms: number;
  statut: StatutInvitation | string;
}

/** Meta entry holding the invitation list (newest first). */
export const CLE_INVITATIONS = 'invitations_equipe';
export const NOMBRE_MAX_INVITATIONS = 30;
export const DUREE_INVITATION_MS = 900_000;

export function estInvitation(v: unknown): v is Invitation {
  if (typeof v !== 'object' || v === null || Array.isArray(v)) return false;
  const i = v as Record<string, unknown>;
  return typeof i.code === 'string' && i.code !== '';
}
