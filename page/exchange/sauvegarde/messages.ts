// What the backup dialog and the settings screen say.

export const LONGUEUR_MIN_PHRASE = 6;

export const MESSAGE_PHRASE_COURTE = 'La phrase secrète doit contenir au moins 6 caractères.';
/** Raised by the encryption itself when called with a short passphrase. */
export const MESSAGE_PHRASE_COURTE_CHIFFREMENT = 'La phrase de sauvegarde doit contenir au moins 6 caractères.';
export const MESSAGE_ECHEC_SAUVEGARDE = 'Échec de la sauvegarde.';
/** The authentication tag does not match: wrong passphrase, or bytes changed since the export. */
export const MESSAGE_PHRASE_OU_FICHIER = 'Phrase secrète incorrecte ou fichier de sauvegarde invalide.';

/** The owner stopped an export before the file was handed over: nothing was written. */
export const MESSAGE_EXPORT_ANNULE = "Sauvegarde annulée : aucun fichier n'a été enregistré.";

/** The engine cannot hold the file's text in one piece (a few hundred megabytes). */
export const MESSAGE_SAUVEGARDE_TROP_GRANDE =
  "Échec de la sauvegarde : les fiches sont trop nombreuses pour un seul fichier de sauvegarde. Aucun fichier n'a été enregistré.";

export const MESSAGE_FICHIER_NON_JSON =
  "Ce fichier n'est pas une sauvegarde chiffrée : son texte n'est pas du JSON. Aucune donnée n'a été modifiée.";
export const MESSAGE_PAS_UNE_SAUVEGARDE =
  "Ce fichier n'est pas une sauvegarde chiffrée de l'application (membres « sel », « iv » et « donnees » absents). Aucune donnée n'a été modifiée.";
export const MESSAGE_ITERATIONS_HORS_LIMITES =
  "Fichier de sauvegarde invalide : nombre d'itérations hors limites (1 à 10 000 000). Aucune donnée n'a été modifiée.";
export const MESSAGE_CONTENU_INUTILISABLE =
  "Sauvegarde déchiffrée mais inutilisable : elle ne contient ni fiches ni identité de l'application. Aucune donnée n'a été modifiée.";
export const MESSAGE_CRYPTO_INDISPONIBLE =
  "Chiffrement indisponible : cette page n'a pas accès aux fonctions cryptographiques du navigateur.";

export function messageMembreInvalide(membre: string): string {
  return `Fichier de sauvegarde invalide : le membre « ${membre} » est absent ou mal formé. Aucune donnée n'a été modifiée.`;
}

export function messageEcritureRefusee(detail: string): string {
  return `Restauration impossible : la base locale a refusé l'écriture (${detail}). Aucune fiche n'a été modifiée.`;
}

/** After the host saved the file (or failed to). */
export function messageSauvegardeCreee(enregistrement: { ok: boolean; message: string }): string {
  return enregistrement.ok ? `Sauvegarde chiffrée AES-256-GCM créée. ${enregistrement.message}` : enregistrement.message;
}

export function messageSauvegardeRestauree(tables: number, fiches: number, ignorees: number): string {
  const base = `Sauvegarde restaurée : ${tables} module(s), ${fiches} fiche(s)`;
  return ignorees > 0 ? `${base}, ${ignorees} fiche(s) ignorée(s).` : `${base}.`;
}

export function messageFichesHorsLimites(n: number): string {
  return `Sauvegarde refusée : ${n} fiche(s) datée(s) dans le futur ou de version hors limites (vérifiez la date et l'heure de cet ordinateur). Aucune donnée n'a été modifiée.`;
}
