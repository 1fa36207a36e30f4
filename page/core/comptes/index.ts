// Accounts, roles, first start and local unlock.
export type { Compte, Role } from './compte';
export { hacherSecret, selAleatoireHex, empreintesEgales, ITERATIONS_PBKDF2 } from './hachage';
export { droitsRole, libelleRole, ROLES, type DroitsRole } from './roles';
export { lireComptes, comptesProposes, etatDemarrage, type EtatDemarrage } from './acces';
export { premierDemarrage, structureInitiale, type SaisieInitialisation, type ResultatInitialisation } from './premierDemarrage';
export { deverrouiller, type ResultatDeverrouillage } from './deverrouillage';
export { MESSAGES_INITIALISATION, MESSAGES_DEVERROUILLAGE, MOTIFS_VERROUILLAGE } from './messages';
export { lireSessionUid, ecrireSessionUid, effacerSessionUid } from './session';
export {
  BROUILLON_VIERGE,
  lireBrouillonInitialisation,
  enregistrerBrouillonInitialisation,
  effacerBrouillonInitialisation,
  type BrouillonInitialisation,
} from './brouillonInitialisation';
