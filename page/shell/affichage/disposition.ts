import type { Disposition } from '../../ui/affichage';
// Phone, tablet and desktop layouts, and the on-screen keyboard guess.


export function estDispositionTelephone(largeur: number, hauteur: number, pointeurGrossier: boolean): boolean {
  return largeur <= 639 || (pointeurGrossier && hauteur <= 500 && largeur <= 920);
}

export function disposition(largeur: number, hauteur: number, pointeurGrossier: boolean): Disposition {
  if (estDispositionTelephone(largeur, hauteur, pointeurGrossier)) return 'telephone';
  return largeur >= 1024 ? 'bureau' : 'tablette';
}

export interface ChampActif {
  tagName: string;
  type?: string;
}

const TYPES_SANS_CLAVIER = new Set(['checkbox', 'radio', 'range', 'file', 'button', 'submit', 'reset', 'color', 'image']);

/** Whether the focused element brings up an on-screen keyboard. */
export function champOuvreClavier(el: ChampActif | null): boolean {
  if (!el) return false;
  const tag = el.tagName.toUpperCase();
  if (tag === 'TEXTAREA' || tag === 'SELECT') return true;
  if (tag !== 'INPUT') return false;
  return !TYPES_SANS_CLAVIER.has((el.type ?? 'text').toLowerCase());
}

export function clavierOuvert(
  largeur: number,
  hauteurVisible: number,
  hauteurFenetre: number,
  actif: ChampActif | null,
): boolean {
  if (largeur >= 640) return false;
  return hauteurVisible < hauteurFenetre * 0.78 || champOuvreClavier(actif);
}
