// The records the list shows: the module's list sorted by the chosen column, then filtered by the search
// and the status filter, each step remembered so that keystrokes and sort clicks redo little.
import { useEffect, useMemo, useRef } from 'react';
import { type DefinitionModule, estChampMonetaire } from '../../core/catalogue';
import type { Fiche } from '../../core/store/fiche';
import type { ContexteListe } from '../logique/contexteListe';
import { FiltreIncremental, preparerRecherche } from '../logique/recherche';
import { type GenreTri, genreTri, preparerTris, trierAvecMemoire } from '../logique/tri';

/** From this length on, the columns' orders are prepared while the page is idle. */
const LISTE_LONGUE = 5000;

function genreColonne(config: DefinitionModule, cle: string): GenreTri {
  const champ = config.champs.find((x) => x.cle === cle);
  return genreTri(champ, !!champ && estChampMonetaire(champ.cle, champ.type));
}

/**
 * Sort then filter, both remembered: the column's order of the whole list is computed once; a keystroke
 * filters that order, narrowing from the results of shorter searches (kept per order, so coming back to
 * a column finds them). The indicators ignore order: they are remembered per search and filter.
 */
export function useListeAffichee(config: DefinitionModule, fiches: readonly Fiche[], c: ContexteListe) {
  useEffect(() => preparerRecherche(fiches), [fiches]);
  useEffect(() => {
    if (fiches.length < LISTE_LONGUE) return undefined;
    return preparerTris(fiches, config.colonnes.slice(0, 6).map((cle) => ({ cle, genre: genreColonne(config, cle) })));
  }, [config, fiches]);
  const triees = useMemo(
    () => (c.triColonne ? trierAvecMemoire(fiches, c.triColonne, genreColonne(config, c.triColonne), c.triSens) : fiches),
    [config, fiches, c.triColonne, c.triSens],
  );
  const filtres = useRef<WeakMap<readonly Fiche[], FiltreIncremental<Fiche>> | null>(null);
  filtres.current ??= new WeakMap();
  const parOrdre = filtres.current;
  return useMemo(() => {
    let filtre = parOrdre.get(triees);
    if (!filtre) parOrdre.set(triees, (filtre = new FiltreIncremental<Fiche>()));
    return filtre.filtrer(triees, c.recherche, c.filtreStatut);
  }, [parOrdre, triees, c.recherche, c.filtreStatut]);
}

