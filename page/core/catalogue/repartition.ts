// The line under a movements list's totals row: the same listed records, split by direction.
import { formaterMontant } from '../argent/montants';
import type { DefinitionModule, ValeursEnregistrement } from './types';

/** "Entrées : … · Sorties : … · Solde : …", or undefined for a module without directions or an empty list. */
export function texteRepartitionSens(
  module: Pick<DefinitionModule, 'repartitionSens'>,
  enregistrements: readonly ValeursEnregistrement[],
  devise = 'FCFA',
): string | undefined {
  if (!module.repartitionSens || enregistrements.length === 0) return undefined;
  const r = module.repartitionSens(enregistrements);
  return `Entrées : ${formaterMontant(r.entrees, devise)} · Sorties : ${formaterMontant(r.sorties, devise)} · Solde : ${formaterMontant(r.solde, devise)}`;
}
