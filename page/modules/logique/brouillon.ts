// The values of a new record being typed survive leaving the form, a crash or a power cut.
// Storage may be unavailable or full: every failure is ignored and counts as "no draft".
import { cleBrouillonModule } from '../../core/stockage/cles';
import { effacer, ecrireJson, lireObjet, stockageLocal } from '../../core/stockage/stockage';

export function lireBrouillon(moduleId: string, modeFormation: boolean): Record<string, unknown> | null {
  return lireObjet(stockageLocal(), cleBrouillonModule(moduleId, modeFormation));
}

export function ecrireBrouillon(moduleId: string, modeFormation: boolean, valeurs: Record<string, unknown>): void {
  ecrireJson(stockageLocal(), cleBrouillonModule(moduleId, modeFormation), valeurs);
}

export function effacerBrouillon(moduleId: string, modeFormation: boolean): void {
  effacer(stockageLocal(), cleBrouillonModule(moduleId, modeFormation));
}

/** Values of a new form: the draft's non-empty values over the defaults. */
export function valeursNouveauFormulaire(
  defauts: Record<string, unknown>,
  brouillon: Record<string, unknown> | null,
): Record<string, unknown> {
  const valeurs: Record<string, unknown> = { ...defauts };
  if (!brouillon) return valeurs;
  for (const [cle, v] of Object.entries(brouillon)) {
    if (!(cle in defauts)) continue;
    if (v === null || v === undefined || (typeof v === 'string' && v.trim() === '')) continue;
    valeurs[cle] = v;
  }
  return valeurs;
}
