// Form field height and label gap, one setting for wide screens and one for the phone layout.
import { cleAffichage } from '../../core/stockage/cles';
import { ecrireJson, lireObjet, type StockageSimple } from '../../core/stockage/stockage';
import type { AffichageFormulaire } from '../../ui/affichage';


export const BORNES_HAUTEUR = { min: 40, max: 56 } as const;
export const BORNES_ECART = { min: 2, max: 16 } as const;

export function affichageParDefaut(telephone: boolean): AffichageFormulaire {
  return telephone
    ? { hauteurChampPx: 40, espacementLibellePx: 2, personnaliseParUtilisateur: false, versionSchema: 2 }
    : { hauteurChampPx: 44, espacementLibellePx: 8, personnaliseParUtilisateur: false, versionSchema: 2 };
}

function borner(v: unknown, min: number, max: number, defaut: number): number {
  const n = typeof v === 'number' ? v : typeof v === 'string' && v.trim() !== '' ? Number(v) : NaN;
  if (!Number.isFinite(n)) return defaut;
  return Math.min(max, Math.max(min, Math.round(n)));
}

export function normaliserAffichage(brut: unknown, telephone: boolean): AffichageFormulaire {
  const defaut = affichageParDefaut(telephone);
  if (!brut || typeof brut !== 'object') return defaut;
  const o = brut as Record<string, unknown>;
  return {
    hauteurChampPx: borner(o.hauteurChampPx, BORNES_HAUTEUR.min, BORNES_HAUTEUR.max, defaut.hauteurChampPx),
    espacementLibellePx: borner(o.espacementLibellePx, BORNES_ECART.min, BORNES_ECART.max, defaut.espacementLibellePx),
    personnaliseParUtilisateur: o.personnaliseParUtilisateur === true,
    versionSchema: 2,
  };
}

/** Per-account value first, then the device value, then the defaults of the layout. */
export function lireAffichage(
  stockage: StockageSimple | null,
  telephone: boolean,
  compteId?: string,
): AffichageFormulaire {
  if (compteId) {
    const compte = lireObjet(stockage, cleAffichage(telephone, compteId));
    if (compte) return normaliserAffichage(compte, telephone);
  }
  return normaliserAffichage(lireObjet(stockage, cleAffichage(telephone)), telephone);
}

export function enregistrerAffichage(
  stockage: StockageSimple | null,
  telephone: boolean,
  valeur: AffichageFormulaire,
  compteId?: string,
): void {
  const propre = normaliserAffichage(valeur, telephone);
  ecrireJson(stockage, cleAffichage(telephone), propre);
  if (compteId) ecrireJson(stockage, cleAffichage(telephone, compteId), propre);
}

export function appliquerAffichage(valeur: AffichageFormulaire, racine: HTMLElement = document.documentElement): void {
  racine.style.setProperty('--talvor-field-height', `${valeur.hauteurChampPx}px`);
  racine.style.setProperty('--talvor-label-gap', `${valeur.espacementLibellePx}px`);
}
