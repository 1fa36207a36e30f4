// Sentences of the first start, the lock screen and the locking rules.

export const MESSAGES_INITIALISATION = {
  identifiantManquant: "L'identifiant Propriétaire est obligatoire.",
  pinInvalide: 'Le code PIN doit comporter exactement 6 chiffres.',
} as const;

export const MESSAGES_DEVERROUILLAGE = {
  identifiantManquant: 'Sélectionnez ou saisissez votre identifiant.',
  pinInvalide: 'Saisissez votre code PIN personnel à 6 chiffres.',
  introuvable: 'Identifiant introuvable sur cet appareil.',
  revoque: 'Ce compte a été révoqué par le Propriétaire.',
  pinIncorrect: 'Code PIN incorrect. Veuillez réessayer.',
} as const;

export const MOTIFS_VERROUILLAGE = {
  demarrage: 'Saisissez votre code PIN à 6 chiffres pour accéder à vos données locales.',
  defaut: 'Session verrouillée — Déverrouillage local par PIN',
  manuel: 'Session verrouillée manuellement.',
  inactivite: "Verrouillage automatique après 15 minutes d'inactivité.",
  arrierePlan: 'Verrouillage automatique après 15 minutes en arrière-plan.',
} as const;
