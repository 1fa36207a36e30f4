// A move away from a form with unsaved input waits behind the protection dialog until the user answers.
import { useCallback, useRef, useState, type Dispatch, type MutableRefObject, type SetStateAction } from 'react';
import { navigationRetenue } from '../navigation/garde';
import { sansTiroirs, type EtatNavigation } from '../navigation/etatNavigation';

export function useGardeNavigation(navRef: MutableRefObject<EtatNavigation>, setNav: Dispatch<SetStateAction<EtatNavigation>>) {
  const [enAttente, setEnAttente] = useState<(() => void) | null>(null);
  const attenteRef = useRef(enAttente);
  attenteRef.current = enAttente;

  /** Holds `action` back until the user answers the dialog. */
  const retenir = useCallback(
    (action: () => void) => {
      setNav(sansTiroirs);
      setEnAttente(() => action);
    },
    [setNav],
  );

  const garder = useCallback(
    (action: () => void) => {
      const n = navRef.current;
      if (navigationRetenue(n.ecran, n.formulaireModifie)) retenir(action);
      else action();
    },
    [navRef, retenir],
  );

  const continuerSaisie = useCallback(() => setEnAttente(null), []);
  const quitterSansEnregistrer = useCallback(() => {
    const action = attenteRef.current;
    setEnAttente(null);
    navRef.current = { ...navRef.current, formulaireModifie: false };
    setNav((x) => ({ ...x, formulaireModifie: false }));
    action?.();
  }, [navRef, setNav]);

  return { enAttente: enAttente !== null, attenteRef, retenir, garder, continuerSaisie, quitterSansEnregistrer };
}
