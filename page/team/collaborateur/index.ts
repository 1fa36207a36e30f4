// The collaborator client: a browser on the local network working on the owner's data through the
// sharing server. Pure logic here; screen parts in ./ecrans.
export { ClientCollaborateur, type DependancesClient, type EtatClient } from './client';
export { libelleAppareil } from './appareil';
export { compteCollaborateur } from './compte';
export { decisionDetection, interrogerServeur, type Detection, type IndicesDetection, type InfoServeur } from './detection';
export { seConnecter, validerInvitation, TEXTES_CONNEXION, type CompteConnu, type IssueConnexion, type Outils } from './connexion';
export { transportFetch, type Transport } from './transport';
export { MESSAGES as MESSAGES_COLLABORATEUR, type CompteDistant } from './protocole';
export type { ChangementEcran, ResultatEnvoi } from './envoi';
