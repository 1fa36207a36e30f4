// Tabs of the settings screen: one tab shows its block alone, the same tab again shows them all.

export type Rubrique = 'identite' | 'visuels' | 'orientation' | 'affichage';

export function choisirRubrique(courante: Rubrique | null, choisie: Rubrique | null): Rubrique | null {
  if (choisie === null) return null;
  return courante === choisie ? null : choisie;
}

export const rubriqueVisible = (filtre: Rubrique | null, r: Rubrique): boolean => filtre === null || filtre === r;
