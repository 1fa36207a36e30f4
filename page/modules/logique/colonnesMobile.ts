import type { ChampVue } from './types';

/** What the phone layout needs from a field's presentation. */
export interface ChampMobile extends ChampVue {
  compatibleDemiColonne: boolean;
  compatibleTiersColonne: boolean;
}

export type ColonneMobile = 'plein' | 'demi' | 'tiers';

export interface GroupeMobile {
  cles: string[];
  colonne: ColonneMobile;
}

function tripletReconnu(trio: readonly ChampVue[]): boolean {
  const cles = trio.map((c) => c.cle.toLowerCase());
  if (cles.every((k) => k.includes('pct') || k.includes('pourcent'))) return true;
  if (cles.every((k) => k.startsWith('part_'))) return true;
  // Three category shares (A, B, C) go together whatever their types.
  return ['cat_a', 'cat_b', 'cat_c'].every((cat) => cles.some((k) => k.includes(cat)));
}

/** Pairs and triples of fields that share a row on a phone; every other field takes a full row. */
export function colonnesMobile(champs: readonly ChampMobile[]): GroupeMobile[] {
  const groupes: GroupeMobile[] = [];
  let enAttente: ChampMobile | null = null;
  for (let i = 0; i < champs.length; i++) {
    const champ = champs[i];
    if (!enAttente && i + 2 < champs.length) {
      const trio = champs.slice(i, i + 3);
      const memeType = trio.every((c) => c.type === trio[0].type);
      if (trio.every((c) => c.compatibleTiersColonne) && (memeType || tripletReconnu(trio))) {
        groupes.push({ cles: trio.map((c) => c.cle), colonne: 'tiers' });
        i += 2;
        continue;
      }
    }
    if (champ.compatibleDemiColonne) {
      if (enAttente) {
        groupes.push({ cles: [enAttente.cle, champ.cle], colonne: 'demi' });
        enAttente = null;
      } else {
        enAttente = champ;
      }
      continue;
    }
    if (enAttente) groupes.push({ cles: [enAttente.cle], colonne: 'plein' });
    enAttente = null;
    groupes.push({ cles: [champ.cle], colonne: 'plein' });
  }
  if (enAttente) groupes.push({ cles: [enAttente.cle], colonne: 'plein' });
  return groupes;
}

/** Phone column of each field key, as the form's inputs carry it. */
export function colonneMobileParCle(groupes: readonly GroupeMobile[]): Map<string, ColonneMobile> {
  const m = new Map<string, ColonneMobile>();
  for (const g of groupes) for (const c of g.cles) m.set(c, g.colonne);
  return m;
}
