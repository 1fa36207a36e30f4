// The reminder to look for updates: due after 30 days without contact with the update server, counted
// from the first time this device weighed it when no contact ever happened.
import { dateDuJour } from '../../core/dates';
import { CLE_ANCRE_RAPPEL_MAJ, CLE_DERNIERE_VERIFICATION_MAJ } from '../../core/stockage/cles';
import { ecrire, lire, type StockageSimple } from '../../core/stockage/stockage';

export const DELAI_RAPPEL_MS = 720 * 3600 * 1000;

/** A stored instant in milliseconds, or null when absent, not a number or not positive. */
function instant(stockage: StockageSimple | null, cle: string): number | null {
  const texte = lire(stockage, cle);
  if (texte === null || !/^\d+$/.test(texte.trim())) return null;
  const n = Number(texte);
  return n > 0 ? n : null;
}

export function rappelMiseAJourDu(stockage: StockageSimple | null, maintenant: number = Date.now()): boolean {
  if (!stockage) return false;
  const verification = instant(stockage, CLE_DERNIERE_VERIFICATION_MAJ);
  if (verification !== null) return maintenant - verification > DELAI_RAPPEL_MS;
  const ancre = instant(stockage, CLE_ANCRE_RAPPEL_MAJ);
  if (ancre === null) {
    ecrire(stockage, CLE_ANCRE_RAPPEL_MAJ, String(maintenant));
    return false;
  }
  return maintenant - ancre > DELAI_RAPPEL_MS;
}

/** Notes a successful contact with the update server (the check calls it once a manifest was read). */
export function noterContactMiseAJour(stockage: StockageSimple | null, maintenant: number = Date.now()): void {
  ecrire(stockage, CLE_DERNIERE_VERIFICATION_MAJ, String(maintenant));
}

/** Day of the last contact, "JJ/MM/AAAA", or null when none is known. */
export function dateDerniereVerification(stockage: StockageSimple | null): string | null {
  const ms = instant(stockage, CLE_DERNIERE_VERIFICATION_MAJ);
  return ms === null ? null : dateDuJour(new Date(ms));
}
