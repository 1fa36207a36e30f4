// What the team screen says while it works, and its hint about links that no phone can open yet.

export const PROGRESSION_EQUIPE = {
  creation: 'Création du collaborateur et de son invitation en cours (protection du mot de passe et du PIN)…',
  invitation: 'Génération de la nouvelle invitation…',
  activation: "Mise à jour de l'accès du collaborateur…",
  verification: "Vérification du code d'invitation…",
  demarrage: 'Démarrage du partage Wi-Fi local…',
  arret: 'Arrêt du partage Wi-Fi local…',
  appareil: "Déconnexion de l'appareil…",
} as const;

export const INVITATION_PARTAGE_ARRETE =
  "Le partage Wi-Fi local est arrêté : aucun téléphone ne peut encore ouvrir ce lien ni ce QR Code. Ils fonctionneront dès que le partage sera activé (le lien sera alors mis à jour).";
export const LIBELLE_ACTIVER_PARTAGE = 'Activer le partage Wi-Fi local';
