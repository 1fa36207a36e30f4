// What the three module documents share: column labels, display values, the record's reference.
import { champParCle, formaterValeurChamp, libellesOptimises, type Champ, type DefinitionModule } from '../../core/catalogue';
import type { Fiche } from '../../core/store/fiche';

/** The short display label of a field, else its full label, else the key. */
export function libelleCourt(module: DefinitionModule, cle: string, devise: string): string {
  const champ = champParCle(module, cle);
  if (!champ) return cle;
  const presentation = libellesOptimises([champ], devise)[cle];
  return presentation?.label || champ.libelle || cle;
}

export function valeurAffichee(champ: Champ | undefined, fiche: Fiche, cle: string, devise: string): string {
  const valeur = fiche[cle];
  if (champ) return formaterValeurChamp(champ, valeur, devise);
  return valeur === null || valeur === undefined ? '' : String(valeur);
}

/** The record's value in the module's first list column, else the first 8 characters of its id. */
export function referenceFiche(module: DefinitionModule, fiche: Fiche): string {
  const premiere = module.colonnes[0];
  const valeur = premiere === undefined ? undefined : fiche[premiere];
  const texte = valeur === null || valeur === undefined ? '' : String(valeur).trim();
  return texte !== '' ? texte : String(fiche.id ?? '').slice(0, 8);
}
