import { type Champ, VALEUR_VIDE, formaterValeurChamp, nombreOuZero } from '../../../core/catalogue';
import { formaterMontant } from '../../../core/argent/montants';

/** Text of a list cell: money through the money format, other values as the catalogue shows them. */
export function texteCellule(champ: Champ, valeur: unknown, devise: string, monetaire: boolean, videSiTiret: boolean): string {
  if (monetaire) return formaterMontant(nombreOuZero(valeur), devise);
  const t = formaterValeurChamp(champ, valeur, devise);
  return videSiTiret && t === VALEUR_VIDE ? '' : t;
}
