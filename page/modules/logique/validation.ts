import { type ChampVue, texteValeur } from './types';

export type ValidateurDate = (texte: string) => { valide: boolean; erreur?: string };

/**
 * Errors of a form's values, at most one per field, in definition order: required first, then the date,
 * then the sign of numbers.
 */
export function validerValeurs(
  champs: readonly ChampVue[],
  valeurs: Record<string, unknown>,
  validerDateFr: ValidateurDate,
): Record<string, string> {
  const erreurs: Record<string, string> = {};
  for (const champ of champs) {
    const v = valeurs[champ.cle];
    const texte = texteValeur(v).trim();
    if (champ.obligatoire && !texte) {
      erreurs[champ.cle] = `Le champ « ${champ.libelle} » est obligatoire.`;
    } else if (champ.type === 'date' && texte) {
      const r = validerDateFr(texte);
      if (!r.valide) erreurs[champ.cle] = r.erreur ?? 'Date invalide.';
    } else if ((champ.type === 'entier' || champ.type === 'montant') && texte && Number(texte.replace(/[\s\u00a0\u202f]/g, '').replace(',', '.')) < 0) {
      erreurs[champ.cle] = `Le champ « ${champ.libelle} » ne peut pas être négatif.`;
    }
  }
  return erreurs;
}
