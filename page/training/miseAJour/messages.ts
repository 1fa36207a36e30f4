// Every sentence the update channel shows, word for word.

export const MESSAGE_NON_CERTIFIEE = "Cette version n'est pas encore certifiée à 100 % par TALVOR.";
export const MESSAGE_EMPREINTE_INVALIDE = 'Empreinte de sécurité SHA-256 absente ou invalide.';
export const MESSAGE_SIGNATURE_TRONQUEE = 'Signature numérique Ed25519 absente ou tronquée.';
export const MESSAGE_SIGNATURE_REFUSEE = 'Signature numérique Ed25519 refusée par votre application.';
/** Any other refusal of a manifest: another product's manifest, an unreadable signed field. */
export const MESSAGE_REFUS_SECURITE = 'Mise à jour refusée par le contrôle de sécurité.';
export const MESSAGE_MANIFESTE_INVALIDE = 'Signature du manifeste invalide.';

export const MESSAGE_HORS_CONNEXION =
  'Connexion Internet indisponible pour le moment. Vous pouvez continuer à travailler normalement sans Internet et réessayer plus tard.';

export const messageServeurIndisponible = (status: number): string =>
  `Serveur momentanément indisponible (code ${status > 0 ? status : 'réseau'}).`;

export const messageDejaDerniere = (installee: string): string =>
  `Vous utilisez déjà la dernière version certifiée (${installee}).`;

export const messageAJour = (installee: string): string =>
  `Votre application est à jour (version ${installee}). Vos données restent 100 % hors ligne.`;

export const messageNouvelleVersion = (version: string): string => `Nouvelle version ${version} disponible et vérifiée.`;

// Installation.
export const ETAPE_SAUVEGARDE = 'Sauvegarde locale préventive de vos données…';
export const ETAPE_TELECHARGEMENT = 'Téléchargement sécurisé de la mise à jour…';
export const ETAPE_CONTROLE = "Contrôle d'intégrité SHA-256 et signature…";
export const ETAPE_PRETE = 'Mise à jour vérifiée prête.';

export const messageEchecHote = (erreur: string): string => `Échec de la mise à jour Windows : ${erreur}`;

export const messageTelechargementInterrompu = (status: number): string =>
  `Le téléchargement a été interrompu (code ${status}). Appuyez sur Réessayer.`;

export const MESSAGE_FICHIER_ENDOMMAGE =
  'Contrôle de sécurité refusé : le fichier reçu a été endommagé sur le réseau et a été supprimé. Vos données sont intactes.';

export const MESSAGE_TELECHARGEMENT_COUPE =
  'Le téléchargement a été coupé avant la fin. Vos données sont intactes : appuyez sur Réessayer.';

export const messageFichierEnregistre = (version: string): string =>
  `Fichier de mise à jour v${version} vérifié (SHA-256 conforme) et enregistré. Ouvrez-le pour terminer l'installation sans perdre vos données.`;

/** Download progress line: "Téléchargement : 1.50 Mo" and, when the total is known, " / 3.00 Mo". */
export function texteProgression(recuMo: number, totalMo: number | null): string {
  const recu = `Téléchargement : ${recuMo.toFixed(2)} Mo`;
  return totalMo === null ? recu : `${recu} / ${totalMo.toFixed(2)} Mo`;
}

// Journal actions and the safety copy's meta key.
export const ACTION_SAUVEGARDE_PREVENTIVE = 'SAUVEGARDE_PREVENTIVE_MAJ';
export const ACTION_INSTALLATION_VERIFIEE = 'INSTALLATION_MAJ_VERIFIEE';
export const ACTION_TELECHARGEMENT_VERIFIE = 'TELECHARGEMENT_MAJ_VERIFIEE';
export const CLE_META_SAUVEGARDE_PREVENTIVE = 'sauvegarde_preventive_avant_maj';
export const detailsSauvegardePreventive = (n: number): string => `${n} fiche(s) protégées`;

/** The safety copy could not be stored: nothing is downloaded. */
export const MESSAGE_SAUVEGARDE_IMPOSSIBLE =
  "Sauvegarde préventive impossible : la mise à jour n'a pas été téléchargée. Vos données sont intactes.";
