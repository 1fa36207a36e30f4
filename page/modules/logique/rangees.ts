import { profilLargeurChamp } from './largeurChamp';
import { repartirPourcentages } from './pourcentages';
import type { ChampVue } from './types';

export interface ChampPlace<C extends ChampVue = ChampVue> {
  champ: C;
  poids: number;
  /** Share of the row width on wide windows, in percent. */
  pct: number;
}

export type Rangee<C extends ChampVue = ChampVue> = ChampPlace<C>[];

const poidsRangee = (r: { poids: number }[]): number => r.reduce((s, c) => s + c.poids, 0);

/** Groups the form's fields into rows from their weights, then gives each its percentage. */
export function rangeesFormulaire<C extends ChampVue>(champs: readonly C[]): Rangee<C>[] {
  const rangees: { champ: C; poids: number }[][] = [];
  let courante: { champ: C; poids: number }[] = [];
  const fermer = () => {
    if (courante.length) rangees.push(courante);
    courante = [];
  };
  for (const champ of champs) {
    const { poids } = profilLargeurChamp(champ);
    if (poids >= 100) {
      fermer();
      rangees.push([{ champ, poids }]);
      continue;
    }
    if (courante.length >= 4 || poidsRangee(courante) + poids > 100) fermer();
    courante.push({ champ, poids });
  }
  fermer();

  // A lone narrow field would leave a mostly empty row: pull it up, or give it a partner.
  for (let i = 1; i < rangees.length; i++) {
    const ici = rangees[i];
    const avant = rangees[i - 1];
    if (ici.length !== 1 || ici[0].poids > 30 || avant[0].poids >= 100) continue;
    if (avant.length < 4 && poidsRangee(avant) + ici[0].poids <= 115) {
      avant.push(ici[0]);
      rangees.splice(i, 1);
      i--;
    } else if (avant.length >= 2) {
      ici.unshift(avant.pop()!);
    }
  }

  return rangees.map((r) => {
    const pcts = repartirPourcentages(r.map((c) => c.poids));
    return r.map((c, k) => ({ ...c, pct: pcts[k] }));
  });
}
