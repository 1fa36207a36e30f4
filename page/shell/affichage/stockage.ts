// Browser storage that never stops the page: a failing or missing store reads as empty and skips writes.

export interface StockageSimple {
  getItem(cle: string): string | null;
  setItem(cle: string, valeur: string): void;
  removeItem(cle: string): void;
}

function ouvrir(nom: 'localStorage' | 'sessionStorage'): StockageSimple | null {
  try {
    return typeof window === 'undefined' ? null : window[nom];
  } catch {
    return null;
  }
}

export function lire(stockage: StockageSimple | null, cle: string): string | null {
  try {
    return stockage ? stockage.getItem(cle) : null;
  } catch {
    return null;
  }
}

export function ecrire(stockage: StockageSimple | null, cle: string, valeur: string): void {
  try {
    stockage?.setItem(cle, valeur);
  } catch {
    /* full or forbidden store: the preference simply is not kept */
  }
}

export function effacer(stockage: StockageSimple | null, cle: string): void {
  try {
    stockage?.removeItem(cle);
  } catch {
    /* same as above */
  }
}

export const stockageLocal = (): StockageSimple | null => ouvrir('localStorage');
export const stockageSession = (): StockageSimple | null => ouvrir('sessionStorage');

export const CLE_SESSION_UID = 'talvor-session-uid';
