// What the layout preferences need from the device's storage. The page's shared safe storage helper
// is plugged in here by the caller; these preferences never touch window.localStorage themselves.

export interface StockagePreferences {
  lire(cle: string): string | null;
  ecrire(cle: string, valeur: string): void;
  effacer(cle: string): void;
}

/** Reads a stored JSON value; absent, unreadable or not JSON gives undefined. */
export function lireJson(stockage: StockagePreferences | null, cle: string): unknown {
  try {
    const texte = stockage?.lire(cle);
    return texte == null ? undefined : (JSON.parse(texte) as unknown);
  } catch {
    return undefined;
  }
}

/** Writes a JSON value; a full or forbidden store simply does not keep it. */
export function ecrireJson(stockage: StockagePreferences | null, cle: string, valeur: unknown): void {
  try {
    stockage?.ecrire(cle, JSON.stringify(valeur));
  } catch {
    /* the preference is kept in memory only */
  }
}

export function effacerCle(stockage: StockagePreferences | null, cle: string): void {
  try {
    stockage?.effacer(cle);
  } catch {
    /* same as above */
  }
}

export function estObjet(valeur: unknown): valeur is Record<string, unknown> {
  return typeof valeur === 'object' && valeur !== null && !Array.isArray(valeur);
}
