// Values of a new record, automatic references and calculated fields.
import { dateDuJour } from '../dates';
import { nombreOuZero } from './saisieNumerique';
import type { Champ, DefinitionModule, ValeurChamp, ValeursEnregistrement } from './types';

/**
 * PREFIX-year-last four digits of the current time in milliseconds, e.g. "REU-2026-4821".
 * Not unique by design: the user may overwrite it.
 */
export function referenceAutomatique(prefixe: string, maintenant: Date = new Date()): string {
  const millisecondes = String(maintenant.getTime());
  return `${prefixe}-${String(maintenant.getFullYear()).padStart(4, '0')}-${millisecondes.slice(-4).padStart(4, '0')}`;
}

/** The `auto` of a module's reference field. */
export function autoReference(prefixe: string): () => string {
  return () => referenceAutomatique(prefixe);
}

/** The `auto` of a module's date field. */
export const autoAujourdhui = (): string => dateDuJour();

/** Value proposed for one field of a new record. */
export function valeurParDefaut(champ: Champ): ValeurChamp {
  if (champ.auto) return champ.auto();
  if (champ.type === 'date') return dateDuJour();
  if ((champ.type === 'select' || champ.type === 'statut') && champ.options && champ.options.length > 0) {
    return champ.options[0];
  }
  return '';
}

/** Value set of a new record of the module, in form order. */
export function valeursParDefaut(module: Pick<DefinitionModule, 'champs'>): Record<string, ValeurChamp> {
  const valeurs: Record<string, ValeurChamp> = {};
  for (const champ of module.champs) valeurs[champ.cle] = valeurParDefaut(champ);
  return valeurs;
}

/** The record's values with every calculated field recomputed (form, examples, CSV import). */
export function appliquerChampsCalcules<V>(
  module: Pick<DefinitionModule, 'champs'>,
  valeurs: Readonly<Record<string, V>>,
): Record<string, V | number> {
  const resultat: Record<string, V | number> = { ...valeurs };
  for (const champ of module.champs) {
    if (champ.type === 'calcule' && champ.calcule) resultat[champ.cle] = champ.calcule(resultat);
  }
  return resultat;
}

/** Remaining contribution: never below zero. */
export function resteAPayer(valeurs: ValeursEnregistrement): number {
  return Math.max(0, nombreOuZero(valeurs.montant_attendu) - nombreOuZero(valeurs.montant_verse));
}
