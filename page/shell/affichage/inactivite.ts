// Decisions of the inactivity and background watch.

export const INTERVALLE_SURVEILLANCE_MS = 15_000;
export const LIMITE_PROPRIETAIRE_MS = 15 * 60_000;
export const LIMITE_COLLABORATEUR_MS = 5 * 60_000;

export const RAISON_INACTIVITE = "Verrouillage automatique après 15 minutes d'inactivité.";
export const RAISON_ARRIERE_PLAN = 'Verrouillage automatique après 15 minutes en arrière-plan.';
export const RAISON_MANUELLE = 'Session verrouillée manuellement.';
export const RAISON_DEMARRAGE = 'Saisissez votre code PIN à 6 chiffres pour accéder à vos données locales.';

export function delaiDepasse(depuisMs: number, maintenantMs: number, limiteMs: number): boolean {
  return maintenantMs - depuisMs >= limiteMs;
}
