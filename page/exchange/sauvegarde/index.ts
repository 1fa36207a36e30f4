// Encrypted backup and restore (AES-256-GCM, key from a passphrase by PBKDF2-HMAC-SHA-256).
export { preparerSauvegarde, type OptionsExport, type ResultatPreparation } from './exporter';
export { restaurerSauvegarde, type ResultatRestaurationSauvegarde } from './restaurer';
export type { EtapeSauvegarde, OptionsOperation } from './etapes';
export { chiffrerSauvegarde, dechiffrerOctets, deriverCle } from './chiffrement';
export { contenuSauvegarde, lireContenuDechiffre, type ContenuSauvegarde } from './contenu';
export { lireContenuSauvegarde, lireFichesParPages } from './lecture';
export {
  ITERATIONS_MAX,
  ITERATIONS_SAUVEGARDE,
  lireEnveloppe,
  octetsEnveloppe,
  texteEnveloppe,
  type EnveloppeSauvegarde,
} from './enveloppe';
export { ErreurSauvegarde } from './erreur';
export { nomFichierSauvegarde, TYPE_MEDIA_SAUVEGARDE } from './nomFichier';
export {
  LONGUEUR_MIN_PHRASE,
  MESSAGE_ECHEC_SAUVEGARDE,
  MESSAGE_EXPORT_ANNULE,
  MESSAGE_PHRASE_COURTE,
  MESSAGE_PHRASE_COURTE_CHIFFREMENT,
  MESSAGE_PHRASE_OU_FICHIER,
  messageSauvegardeCreee,
  messageSauvegardeRestauree,
} from './messages';
