// Which view the module screen shows (list, form, sheet), the record on the sheet, the row-actions
// sheet and the tools drawer; the list's scroll position is kept while another view shows.
import { useEffect, useLayoutEffect, useRef, useState } from 'react';
import type { Fiche } from '../../core/store/fiche';
import type { VueModule } from '../types';
import { lirePositionDefilement, restaurerPositionDefilement } from './defilement';

export function useVuesModule(fiches: readonly Fiche[], scrollY: number, memoriserScroll: (scrollY: number) => void) {
  const racine = useRef<HTMLElement>(null);
  const [vue, setVue] = useState<VueModule>('liste');
  const [ficheVue, setFicheVue] = useState<Fiche | null>(null);
  const [actionsLigne, setActionsLigne] = useState<Fiche | null>(null);
  const [tiroirOutils, setTiroirOutils] = useState(false);
  const restaurerDefilement = useRef(false);

  // The sheet follows the record's latest version.
  useEffect(() => {
    setFicheVue((f) => (f ? fiches.find((x) => x.id === f.id) ?? f : f));
  }, [fiches]);

  useLayoutEffect(() => {
    if (vue === 'liste' && restaurerDefilement.current) {
      restaurerDefilement.current = false;
      restaurerPositionDefilement(racine.current, scrollY);
    } else if (vue !== 'liste') {
      restaurerPositionDefilement(racine.current, 0);
    }
    // Only a change of view moves the page.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [vue]);

  /** Leaves the list for the form or the sheet, remembering where the list was scrolled. */
  const quitterListe = (vers: 'formulaire' | 'fiche', fiche: Fiche | null = null) => {
    if (vue === 'liste') memoriserScroll(lirePositionDefilement(racine.current));
    if (vers === 'fiche') setFicheVue(fiche);
    setActionsLigne(null);
    setVue(vers);
  };

  /** Back to the list at its remembered position. */
  const allerListe = () => {
    setVue('liste');
    setFicheVue(null);
    restaurerDefilement.current = true;
  };

  return { racine, vue, ficheVue, actionsLigne, setActionsLigne, tiroirOutils, setTiroirOutils, quitterListe, allerListe };
}
