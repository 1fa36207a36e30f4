import type { Fiche } from '../../core/store/fiche';

/** Records the indicators are computed over: examples are left out unless nothing else is listed. */
export function baseIndicateurs<F extends Fiche>(filtrees: readonly F[]): readonly F[] {
  const reelles = filtrees.filter((f) => f.est_exemple !== true);
  return reelles.length > 0 ? reelles : filtrees;
}

/** Line under the module title: count, examples-only mark and read-only mark. */
export function sousTitreListe(fiches: readonly Fiche[], peutEcrire: boolean): string {
  const n = fiches.length;
  let t = `${n} ${n > 1 ? 'éléments' : 'élément'}`;
  if (n > 0 && fiches.every((f) => f.est_exemple === true)) t += ' (exemples)';
  if (!peutEcrire) t += ' · Lecture seule';
  return t;
}
