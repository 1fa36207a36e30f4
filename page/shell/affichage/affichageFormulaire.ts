// Form field height and label gap, one setting for wide screens and one for the phone layout.
import { ecrire, lire, type StockageSimple } from './stockage';
import type { AffichageFormulaire } from '../../ui/affichage';


export const CLE_AFFICHAGE_LARGE = 'talvor-form-affichage';
export const CLE_AFFICHAGE_TELEPHONE = 'talvor-form-affichage-android';
export const BORNES_HAUTEUR = { min: 40, max: 56 } as const;
export const BORNES_ECART = { min: 2, max: 16 } as const;

export function affichageParDefaut(telephone: boolean): AffichageFormulaire {
  return telephone
    ? { hauteurChampPx: 40, espacementLibellePx: 2, personnaliseParUtilisateur: false, versionSchema: 2 }
    : { hauteurChampPx: 44, espacementLibellePx: 8, personnaliseParUtilisateur: false, versionSchema: 2 };
}

export const cleAffichage = (telephone: boolean): string => (telephone ? CLE_AFFICHAGE_TELEPHONE : CLE_AFFICHAGE_LARGE);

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

function analyser(texte: string | null): unknown {
  if (texte === null) return null;
  try {
    return JSON.parse(texte);
  } catch {
    return null;
  }
}

/** Per-account value first, then the device value, then the defaults of the layout. */
export function lireAffichage(
  stockage: StockageSimple | null,
  telephone: boolean,
  compteId?: string,
): AffichageFormulaire {
  const cle = cleAffichage(telephone);
  if (compteId) {
    const compte = analyser(lire(stockage, `${cle}-${compteId}`));
    if (compte && typeof compte === 'object') return normaliserAffichage(compte, telephone);
  }
  return normaliserAffichage(analyser(lire(stockage, cle)), telephone);
}

export function enregistrerAffichage(
  stockage: StockageSimple | null,
  telephone: boolean,
  valeur: AffichageFormulaire,
  compteId?: string,
): void {
  const cle = cleAffichage(telephone);
  const texte = JSON.stringify(normaliserAffichage(valeur, telephone));
  ecrire(stockage, cle, texte);
  if (compteId) ecrire(stockage, `${cle}-${compteId}`, texte);
}

export function appliquerAffichage(valeur: AffichageFormulaire, racine: HTMLElement = document.documentElement): void {
  racine.style.setProperty('--talvor-field-height', `${valeur.hauteurChampPx}px`);
  racine.style.setProperty('--talvor-label-gap', `${valeur.espacementLibellePx}px`);
}
