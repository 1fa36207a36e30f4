// A user account of the owner's device.
import type { Role } from './roles';

export interface Compte {
  id: string;
  /** Unique without case; the owner's as typed (trimmed), a collaborator's in lower case. */
  identifiant: string;
  nom_affiche: string;
  nom_complet: string;
  role: Role | string;
  /** 16 random bytes as 32 lower-case hexadecimal characters; salts both PIN and password. */
  sel_hex: string;
  pin_hash_hex: string;
  /** Collaborators only. */
  mot_de_passe_hash_hex?: string;
  actif: boolean;
  /** Collaborators only: true until the first network sign-in replaced the initial credentials. */
  premier_acces?: boolean;
  telephone_whatsapp?: string;
  cree_le: string;
}
