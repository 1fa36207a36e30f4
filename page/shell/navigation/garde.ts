import type { DroitsRole } from '../../core/comptes/roles';
import type { CleEcran } from '../../ui/proprietesEcran';
// Navigation rules: which screens an account may open, and when a move must wait for the user's answer.

/** False for the screens reserved to a right the account lacks, and for owner-only screens on a collaborator page. */
export function ecranAutorise(cle: CleEcran, droits: DroitsRole, modeCollaborateur: boolean): boolean {
  if (cle === 'equipe') return !modeCollaborateur && droits.peutGererEquipe;
  if (cle === 'journal') return !modeCollaborateur && droits.peutVoirAudit;
  if (cle === 'parametres') return !modeCollaborateur && droits.peutGererParametres;
  // Updates belong to the owner's device: a collaborator's browser runs the owner's version.
  if (cle === 'mises_a_jour') return !modeCollaborateur;
  return true;
}

/** Whether a navigation must be held back behind the unsaved-form dialog. */
export function navigationRetenue(ecranCourant: CleEcran, formulaireModifie: boolean): boolean {
  return ecranCourant === 'module' && formulaireModifie;
}
