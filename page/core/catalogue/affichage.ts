// Display text of one field value, as lists, sheets and documents show it.
import { estChampMonetaire } from './monetaire';
import { formaterMontant } from '../argent/montants';
import { lireNombreChamp } from './saisieNumerique';
import type { Champ } from './types';

export const VALEUR_VIDE = '—';

const entierFrancais = new Intl.NumberFormat('fr-FR', { maximumFractionDigits: 0, useGrouping: true });

/** French grouping of thousands, no decimals, ordinary spaces. */
export function formaterEntier(n: number): string {
  return entierFrancais.format(n).replace(/[\u00A0\u202F]/g, ' ').replace(/^-0$/, '0');
}

export function formaterValeurChamp(champ: Pick<Champ, 'cle' | 'type'>, valeur: unknown, devise = 'FCFA'): string {
  if (estChampMonetaire(champ.cle, champ.type)) {
    const n = lireNombreChamp(valeur);
    return formaterMontant(Number.isFinite(n) ? n : 0, devise);
  }
  if (valeur === null || valeur === undefined) return VALEUR_VIDE;
  const texte = String(valeur).trim();
  if (texte === '') return VALEUR_VIDE;
  if (champ.type === 'entier') {
    const n = lireNombreChamp(valeur);
    if (Number.isFinite(n)) return formaterEntier(n);
  }
  return texte;
}
