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

// Per filtered list (remembered per search while the user types): coming back to a search, or sorting,
// finds its indicators computed.
const connus = new WeakMap<readonly Fiche[], Map<Pick<DefinitionModule, 'indicateurs'>, IndicateursListe>>();

/** The module's indicators over a filtered list, and whether examples were left out. */
export function indicateursListe(config: Pick<DefinitionModule, 'indicateurs'>, filtrees: readonly Fiche[]): IndicateursListe {
  let parModule = connus.get(filtrees);
  if (!parModule) connus.set(filtrees, (parModule = new Map()));
  let r = parModule.get(config);
  if (!r) {
    const base = baseIndicateurs(filtrees);
    r = { valeurs: calculerIndicateurs(config, base), sansExemples: base.length !== filtrees.length };
    parModule.set(config, r);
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
