// Test-only: a browser store in memory, and one that refuses every access.
import type { StockageSimple } from '../core/stockage/stockage';

export function stockageMemoire(initial: Record<string, string> = {}): StockageSimple & { donnees: Record<string, string> } {
  const donnees = { ...initial };
  return {
    donnees,
    getItem: (cle) => (cle in donnees ? donnees[cle] : null),
    setItem: (cle, valeur) => void (donnees[cle] = valeur),
    removeItem: (cle) => void delete donnees[cle],
  };
}

const refus = (): never => {
  throw new Error('SecurityError');
};
export const stockageRefuse: StockageSimple = { getItem: refus, setItem: refus, removeItem: refus };
