// The signed-in account of this window: its id in sessionStorage, so a reload keeps the session and
// a restart asks for the PIN again.
import { CLE_SESSION } from '../stockage/cles';
import { effacer, ecrire, lire, stockageSession } from '../stockage/stockage';

export function lireSessionUid(): string | null {
  return lire(stockageSession(), CLE_SESSION);
}

export function ecrireSessionUid(id: string): void {
  ecrire(stockageSession(), CLE_SESSION, id);
}

export function effacerSessionUid(): void {
  effacer(stockageSession(), CLE_SESSION);
}
