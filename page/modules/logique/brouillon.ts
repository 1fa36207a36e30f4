// The values of a new record being typed survive leaving the form, a crash or a power cut.
// Storage may be unavailable or full: every failure is ignored and counts as "no draft".

export function cleBrouillon(moduleId: string, modeFormation: boolean): string {
  return `talvor-draft-${moduleId}-${modeFormation ? 'form' : 'op'}`;
}

export function lireBrouillon(moduleId: string, modeFormation: boolean): Record<string, unknown> | null {
  try {
    const brut = localStorage.getItem(cleBrouillon(moduleId, modeFormation));
    if (!brut) return null;
    const v: unknown = JSON.parse(brut);
    return v && typeof v === 'object' && !Array.isArray(v) ? (v as Record<string, unknown>) : null;
  } catch {
    return null;
  }
}

export function ecrireBrouillon(moduleId: string, modeFormation: boolean, valeurs: Record<string, unknown>): void {
  try {
    localStorage.setItem(cleBrouillon(moduleId, modeFormation), JSON.stringify(valeurs));
  } catch {
    /* storage full or blocked: the form still works */
  }
}

export function effacerBrouillon(moduleId: string, modeFormation: boolean): void {
  try {
    localStorage.removeItem(cleBrouillon(moduleId, modeFormation));
  } catch {
    /* ignored */
  }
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
