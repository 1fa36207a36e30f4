// The "installed version" card of the dashboard: announced once a newer version has started on this
// device, and kept announced on every start until the user acknowledges it.
import { AppDescriptor } from '../../core/application';
import { CLE_DERNIERE_VERSION_VUE, CLE_VERSION_A_ANNONCER } from '../../core/stockage/cles';
import { ecrire, effacer, lire, type StockageSimple } from '../../core/stockage/stockage';
import { estPlusRecente } from '../miseAJour/versions';

/** The version to announce, or null. Read once when the shell starts. */
export function versionAAnnoncer(stockage: StockageSimple | null, installee: string = AppDescriptor.version): string | null {
  if (!stockage) return null;
  if (lire(stockage, CLE_VERSION_A_ANNONCER) === installee) return installee;
  const vue = lire(stockage, CLE_DERNIERE_VERSION_VUE);
  if (vue !== null && vue !== installee && estPlusRecente(installee, vue)) {
    ecrire(stockage, CLE_VERSION_A_ANNONCER, installee);
    ecrire(stockage, CLE_DERNIERE_VERSION_VUE, installee);
    return installee;
  }
  ecrire(stockage, CLE_DERNIERE_VERSION_VUE, installee);
  return null;
}

/** The user read or closed the card. */
export function acquitterAnnonce(stockage: StockageSimple | null, installee: string = AppDescriptor.version): void {
  effacer(stockage, CLE_VERSION_A_ANNONCER);
  ecrire(stockage, CLE_DERNIERE_VERSION_VUE, installee);
}

