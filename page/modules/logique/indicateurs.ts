import { calculerIndicateurs, type DefinitionModule, type ValeurIndicateur } from '../../core/catalogue';
import type { Fiche } from '../../core/store/fiche';

/** Records the indicators are computed over: examples are left out unless nothing else is listed. */
export function baseIndicateurs<F extends Fiche>(filtrees: readonly F[]): readonly F[] {
  let exemples = 0;
  for (const f of filtrees) if (f.est_exemple === true) exemples++;
  return exemples === 0 || exemples === filtrees.length ? filtrees : filtrees.filter((f) => f.est_exemple !== true);
}

export interface IndicateursListe {
  valeurs: ValeurIndicateur[];
  /** Examples were listed beside real records and left out. */
  sansExemples: boolean;
}

// Per module list and per search and filter: sorting, or coming back to a search, finds them computed.
const connus = new WeakMap<readonly Fiche[], Map<Pick<DefinitionModule, 'indicateurs'>, Map<string, IndicateursListe>>>();

/**
 * The module's indicators over `filtrees`, the records of `fiches` that the search and filter named by
 * `cle` keep (in any order), and whether examples were left out.
 */
export function indicateursListe(
  config: Pick<DefinitionModule, 'indicateurs'>,
  fiches: readonly Fiche[],
  cle: string,
  filtrees: readonly Fiche[],
): IndicateursListe {
  let parModule = connus.get(fiches);
  if (!parModule) connus.set(fiches, (parModule = new Map()));
  let parCle = parModule.get(config);
  if (!parCle) parModule.set(config, (parCle = new Map()));
  let r = parCle.get(cle);
  if (!r) {
    const base = baseIndicateurs(filtrees);
    r = { valeurs: calculerIndicateurs(config, base), sansExemples: base.length !== filtrees.length };
    if (parCle.size >= 64) parCle.clear();
    parCle.set(cle, r);
  }
  return r;
}

/** Line under the module title: count, examples-only mark and read-only mark. */
export function sousTitreListe(fiches: readonly Fiche[], peutEcrire: boolean): string {
  const n = fiches.length;
  let t = `${n} ${n > 1 ? 'éléments' : 'élément'}`;
  if (n > 0 && fiches.every((f) => f.est_exemple === true)) t += ' (exemples)';
  if (!peutEcrire) t += ' · Lecture seule';
  return t;
}
