// Decisions of the inactivity and background watch.

export const INTERVALLE_SURVEILLANCE_MS = 15_000;
export const LIMITE_PROPRIETAIRE_MS = 15 * 60_000;
export const LIMITE_COLLABORATEUR_MS = 5 * 60_000;


export function delaiDepasse(depuisMs: number, maintenantMs: number, limiteMs: number): boolean {
  return maintenantMs - depuisMs >= limiteMs;
}
