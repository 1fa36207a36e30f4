// Test-only: a browser store in memory, one with a size limit (a phone whose storage is full), and
// one that refuses every access.
import type { StockageSimple } from '../core/stockage/stockage';

export type StockageEssai = StockageSimple & { donnees: Record<string, string> };

/**
 * In memory. With `quota`, it holds at most that many characters (keys and values, as a browser
 * counts its quota): a write that would go past it throws the browser's QuotaExceededError and
 * changes nothing; a write that makes the store smaller still passes.
 */
export function stockageMemoire(initial: Record<string, string> = {}, quota = Infinity): StockageEssai {
  const donnees = { ...initial };
  const taille = () => Object.entries(donnees).reduce((n, [c, v]) => n + c.length + v.length, 0);
  return {
    donnees,
    getItem: (cle) => (cle in donnees ? donnees[cle] : null),
    setItem: (cle, valeur) => {
      const apres = taille() - (cle in donnees ? cle.length + donnees[cle].length : 0) + cle.length + valeur.length;
      if (apres > quota) throw new DOMException(`Setting the value of '${cle}' exceeded the quota.`, 'QuotaExceededError');
      donnees[cle] = valeur;
    },
    removeItem: (cle) => void delete donnees[cle],
  };
}

/** A store already filled to its limit by other data: nothing more fits. */
export function stockagePlein(): StockageEssai {
  const remplissage = 'x'.repeat(4096);
  return stockageMemoire({ 'autre-site-remplissage': remplissage }, 'autre-site-remplissage'.length + remplissage.length);
}

const refus = (): never => {
  throw new Error('SecurityError');
};
export const stockageRefuse: StockageSimple = { getItem: refus, setItem: refus, removeItem: refus };
