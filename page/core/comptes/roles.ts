// What each role may do on the device.

export interface DroitsRole {
  peutEcrire: boolean;
  peutSupprimer: boolean;
  peutGererEquipe: boolean;
  peutGererParametres: boolean;
  peutVoirAudit: boolean;
}

export const ROLES = ['proprietaire', 'gestionnaire', 'operateur', 'lecteur'] as const;

/** Rights of a role; any unknown role has the reader's (none). */
export function droitsRole(role: unknown): DroitsRole {
  switch (role) {
    case 'proprietaire':
      return { peutEcrire: true, peutSupprimer: true, peutGererEquipe: true, peutGererParametres: true, peutVoirAudit: true };
    case 'gestionnaire':
      return { peutEcrire: true, peutSupprimer: true, peutGererEquipe: false, peutGererParametres: false, peutVoirAudit: true };
    case 'operateur':
      return { peutEcrire: true, peutSupprimer: false, peutGererEquipe: false, peutGererParametres: false, peutVoirAudit: false };
    default:
      return { peutEcrire: false, peutSupprimer: false, peutGererEquipe: false, peutGererParametres: false, peutVoirAudit: false };
  }
}

export function libelleRole(role: unknown): string {
  switch (role) {
    case 'proprietaire':
      return 'Propriétaire';
    case 'gestionnaire':
      return 'Gestionnaire';
    case 'operateur':
      return 'Opérateur';
    default:
      return 'Lecteur';
  }
}
