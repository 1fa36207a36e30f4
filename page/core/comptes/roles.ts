// The roles, what each may do on the device, and the role taken where none is given.

/** Every role, from the most rights to the fewest. */
export const ROLES = ['proprietaire', 'gestionnaire', 'operateur', 'lecteur'] as const;

export type Role = (typeof ROLES)[number];

/** The roles a collaborator account may be given: all but the owner's. */
export type RoleCollaborateur = Exclude<Role, 'proprietaire'>;

export const ROLES_COLLABORATEUR: readonly RoleCollaborateur[] = ROLES.filter((r): r is RoleCollaborateur => r !== 'proprietaire');

/** The module screen's role when its input names none: the screen alone is the owner's. */
export const ROLE_ECRAN_PAR_DEFAUT: Role = 'proprietaire';

/** What the sharing server copies into sessions and join answers for an account without a text role. */
export const ROLE_SESSION_PAR_DEFAUT: Role = 'operateur';

/**
 * Any other value, none included, acts as a reader: no right, labelled "Lecteur" (the server's change
 * check refuses it too). The shell hands on the stored role, so an account without one gets this.
 */
export const ROLE_INCONNU: Role = 'lecteur';

export interface DroitsRole {
  peutEcrire: boolean;
  peutSupprimer: boolean;
  peutGererEquipe: boolean;
  peutGererParametres: boolean;
  peutVoirAudit: boolean;
}

const DROITS: Readonly<Record<Role, Readonly<DroitsRole>>> = {
  proprietaire: { peutEcrire: true, peutSupprimer: true, peutGererEquipe: true, peutGererParametres: true, peutVoirAudit: true },
  gestionnaire: { peutEcrire: true, peutSupprimer: true, peutGererEquipe: false, peutGererParametres: false, peutVoirAudit: true },
  operateur: { peutEcrire: true, peutSupprimer: false, peutGererEquipe: false, peutGererParametres: false, peutVoirAudit: false },
  lecteur: { peutEcrire: false, peutSupprimer: false, peutGererEquipe: false, peutGererParametres: false, peutVoirAudit: false },
};

const LIBELLES: Readonly<Record<Role, string>> = {
  proprietaire: 'Propriétaire',
  gestionnaire: 'Gestionnaire',
  operateur: 'Opérateur',
  lecteur: 'Lecteur',
};

export function estRole(valeur: unknown): valeur is Role {
  return (ROLES as readonly unknown[]).includes(valeur);
}

/** The role a value stands for: itself when it is one, else ROLE_INCONNU. */
export function roleEffectif(valeur: unknown): Role {
  return estRole(valeur) ? valeur : ROLE_INCONNU;
}

/** The role a stored account acts with: its own; none (a record from elsewhere) acts as ROLE_INCONNU. */
export function roleDuCompte(compte: { role?: unknown }): string {
  return typeof compte.role === 'string' ? compte.role : ROLE_INCONNU;
}

/** Rights of a role; any unknown role has the reader's (none). */
export function droitsRole(role: unknown): DroitsRole {
  return { ...DROITS[roleEffectif(role)] };
}

export function libelleRole(role: unknown): string {
  return LIBELLES[roleEffectif(role)];
}
