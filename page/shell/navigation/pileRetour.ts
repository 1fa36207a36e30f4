import type { CleEcran } from '../../ui/proprietesEcran';
// Back stack of the workspace: bounded, with no consecutive duplicate of the current place.

export const TAILLE_MAX_PILE = 40;

export interface EntreeRetour {
  ecran: CleEcran;
  moduleId?: string;
  sousRubrique?: string;
}

export function entreesEgales(a: EntreeRetour, b: EntreeRetour): boolean {
  return (
    a.ecran === b.ecran && (a.moduleId ?? '') === (b.moduleId ?? '') && (a.sousRubrique ?? '') === (b.sousRubrique ?? '')
  );
}

/** Returns the stack after leaving `courant` for `cible` (unchanged when both are the same place). */
export function empiler(pile: readonly EntreeRetour[], courant: EntreeRetour, cible: EntreeRetour): EntreeRetour[] {
  if (entreesEgales(courant, cible)) return pile.slice();
  const suite = [...pile, { ...courant }];
  return suite.length > TAILLE_MAX_PILE ? suite.slice(suite.length - TAILLE_MAX_PILE) : suite;
}

export interface ResultatDepilement {
  precedent: EntreeRetour | null;
  pile: EntreeRetour[];
}

/** Where a back request leads from `courant`; `precedent` is null on the home screen with nothing behind it. */
export function depiler(pile: readonly EntreeRetour[], courant: EntreeRetour): ResultatDepilement {
  if (pile.length > 0) return { precedent: { ...pile[pile.length - 1] }, pile: pile.slice(0, -1) };
  if (courant.sousRubrique) {
    const sansSousRubrique: EntreeRetour = { ecran: courant.ecran };
    if (courant.moduleId !== undefined) sansSousRubrique.moduleId = courant.moduleId;
    return { precedent: sansSousRubrique, pile: [] };
  }
  if (courant.ecran !== 'accueil') return { precedent: { ecran: 'accueil' }, pile: [] };
  return { precedent: null, pile: [] };
}

/** The entry describing where the user stands now. */
export function entreeCourante(ecran: CleEcran, moduleId: string): EntreeRetour {
  return ecran === 'module' ? { ecran, moduleId } : { ecran };
}
