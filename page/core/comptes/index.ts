// Accounts, roles, first start and local unlock.
export type { Compte } from './compte';
export { hacherSecret, selAleatoireHex, empreintesEgales, ITERATIONS_PBKDF2 } from './hachage';
export {
  droitsRole,
  libelleRole,
  roleDuCompte,
  ROLES,
  ROLES_COLLABORATEUR,
  ROLE_ECRAN_PAR_DEFAUT,
  ROLE_INCONNU,
  ROLE_SESSION_PAR_DEFAUT,
  type DroitsRole,
  type Role,
  type RoleCollaborateur,
} from './roles';
export { lireComptes, comptesProposes, etatDemarrage, type EcranOuverture } from './acces';
export { premierDemarrage, structureInitiale, type SaisieInitialisation, type ResultatInitialisation } from './premierDemarrage';
export { deverrouiller, type ResultatDeverrouillage } from './deverrouillage';
export { compteDeIdentifiant, normaliserIdentifiant } from './identifiant';
export { MESSAGES_INITIALISATION, MESSAGES_DEVERROUILLAGE, MOTIFS_VERROUILLAGE } from './messages';
export { lireSessionUid, ecrireSessionUid, effacerSessionUid } from './session';
export {
  BROUILLON_VIERGE,
  lireBrouillonInitialisation,
  enregistrerBrouillonInitialisation,
  effacerBrouillonInitialisation,
  type BrouillonInitialisation,
} from './brouillonInitialisation';
