// Light and dark themes, remembered per device and per account.
import { CLE_THEME, cleThemeCompte } from '../../core/stockage/cles';
import { ecrire, lire, type StockageSimple } from '../../core/stockage/stockage';
import type { Theme } from '../../ui/affichage';


const estTheme = (v: string | null): v is Theme => v === 'clair' || v === 'sombre';

export function lireTheme(stockage: StockageSimple | null, compteId?: string): Theme {
  const appareil = lire(stockage, CLE_THEME);
  if (estTheme(appareil)) return appareil;
  if (compteId) {
    const compte = lire(stockage, cleThemeCompte(compteId));
    if (estTheme(compte)) return compte;
  }
  return 'clair';
}

/** The theme chosen by an account, when it ever chose one. */
export function lireThemeCompte(stockage: StockageSimple | null, compteId: string): Theme | null {
  const v = lire(stockage, cleThemeCompte(compteId));
  return estTheme(v) ? v : null;
}

export function enregistrerTheme(stockage: StockageSimple | null, theme: Theme, compteId?: string): void {
  ecrire(stockage, CLE_THEME, theme);
  if (compteId) ecrire(stockage, cleThemeCompte(compteId), theme);
}

export function appliquerTheme(theme: Theme, racine: HTMLElement = document.documentElement): void {
  racine.setAttribute('data-theme', theme);
  const meta = document.querySelector('meta[name="theme-color"]');
  if (meta) meta.setAttribute('content', '#1D3F91');
}
