// What the team screen and the sharing relay tell the owner.

export const MESSAGES_EQUIPE = {
  saisieIncomplete:
    "Saisissez le nom complet, l'identifiant, un mot de passe initial (6 caractères min.) et un PIN initial à 6 chiffres.",
  identifiantExistant: 'Cet identifiant existe déjà sur cet appareil.',
  invitationAnnulee: 'Cette invitation a été annulée.',
  invitationUtilisee: 'Cette invitation a déjà été utilisée.',
  invitationExpiree: 'Cette invitation de 15 minutes a expiré. Demandez-en une nouvelle au propriétaire.',
  codeIncorrect: "Code d'invitation incorrect.",
  codeRefuse: 'Code refusé.',
  codeASixChiffres: "Saisissez le code d'invitation à 6 chiffres.",
  codeIntrouvable: "Aucun code d'invitation correspondant trouvé sur cet appareil maître.",
  lienCopie: "Lien d'invitation exact copié dans le presse-papiers.",
  messageCopie: "Message d'invitation copié dans le presse-papiers.",
  sansHote:
    "Le serveur Wi-Fi local intégré s'exécute nativement sur l'application Windows (.exe) et Android (.apk). En aperçu navigateur, utilisez les paquets de synchronisation (.json) ou lancez l'application installée.",
  partageArrete: 'Partage Wi-Fi local arrêté. Aucun appareil secondaire ne peut plus se connecter.',
} as const;

export const messageCollaborateurCree = (code: string) =>
  `Collaborateur créé (premier accès protégé). Invitation ${code} valable 15 minutes prête.`;
export const messageNouvelleInvitation = (nomComplet: string, code: string) =>
  `Nouvelle invitation 15 minutes générée pour ${nomComplet} : code ${code}.`;
export const messageRevocation = (identifiant: string) => `Accès de ${identifiant} révoqué immédiatement.`;
export const messageReactivation = (identifiant: string) => `Compte ${identifiant} réactivé.`;
export const messageCodeValide = (code: string, nomComplet: string, identifiant: string) =>
  `Invitation ${code} vérifiée et validée pour ${nomComplet} (${identifiant}). Ce collaborateur peut se connecter.`;
export const messagePartageActif = (urlBase: string) =>
  `Partage Wi-Fi local actif sur ${urlBase}. Vos collaborateurs peuvent scanner le QR Code ou ouvrir le lien d'invitation.`;
export const messageEchecBascule = (erreur: string) => `Impossible de basculer le serveur Wi-Fi local : ${erreur}`;
export const messageEchecEnvoi = (erreur: string) => `Échec de l'envoi des données aux téléphones : ${erreur}`;
export const messageEchecRevocation = (erreur: string) => `Échec de la révocation sur le serveur Wi-Fi local : ${erreur}`;
export const messageAppareilRevoque = (libelle: string) => `Appareil « ${libelle} » déconnecté et révoqué immédiatement.`;
/** Shown when an operation fails in storage; the Part leaves these to the screen. */
export const messageEchecStockage = (erreur: string) => `Opération impossible : ${erreur}`;
