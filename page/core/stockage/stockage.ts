// Browser storage that never stops the page: a missing, refused or full store reads as empty, and a
// write it does not keep is reported to the caller (false), never thrown. Preferences may ignore that;
// whatever must not be lost (a collaborator's waiting changes) checks it. The one place that touches
// localStorage and sessionStorage; the keys are in ./cles.ts.

export interface StockageSimple {
  getItem(cle: string): string | null;
  setItem(cle: string, valeur: string): void;
  removeItem(cle: string): void;
}

function ouvrir(nom: 'localStorage' | 'sessionStorage'): StockageSimple | null {
  try {
    // Looked up at every call: a test or a restricted page may replace or remove it at any time.
    return (globalThis as Partial<Record<typeof nom, Storage>>)[nom] ?? null;
  } catch {
    return null; // storage refused by the browser: behave as if empty
  }
}

/** The device's lasting store (preferences, drafts), or null when the browser refuses it. */
export const stockageLocal = (): StockageSimple | null => ouvrir('localStorage');

/** The store that ends with the window (the signed-in session), or null when refused. */
export const stockageSession = (): StockageSimple | null => ouvrir('sessionStorage');

export function lire(stockage: StockageSimple | null, cle: string): string | null {
  try {
    return stockage ? stockage.getItem(cle) : null;
  } catch {
    return null;
  }
}

/** True when the store kept the value; false when it is absent, full (quota) or forbidden. */
export function ecrire(stockage: StockageSimple | null, cle: string, valeur: string): boolean {
  if (!stockage) return false;
  try {
    stockage.setItem(cle, valeur);
    return true;
  } catch {
    return false;
  }
}

export function effacer(stockage: StockageSimple | null, cle: string): void {
  try {
    stockage?.removeItem(cle);
  } catch {
    /* same as above */
  }
}

/** A stored JSON object; null when absent, unreadable or not an object. */
export function lireObjet(stockage: StockageSimple | null, cle: string): Record<string, unknown> | null {
  const texte = lire(stockage, cle);
  if (texte === null) return null;
  try {
    const valeur: unknown = JSON.parse(texte);
    return valeur && typeof valeur === 'object' && !Array.isArray(valeur) ? (valeur as Record<string, unknown>) : null;
  } catch {
    return null;
  }
}

/** Stores a value as JSON; false, like a full store, when it was not kept or cannot be written as JSON. */
export function ecrireJson(stockage: StockageSimple | null, cle: string, valeur: unknown): boolean {
  let texte: string;
  try {
    texte = JSON.stringify(valeur);
  } catch {
    return false;
  }
  return ecrire(stockage, cle, texte);
}
