// What follows a change of the root screen: the workspace opens at its top, and outside it a back
// request has nothing to close.
import { useEffect, useRef } from 'react';
import { marquerRetourTraite } from '../../ui/retour';
import type { EcranRacine } from './choixEcran';
import { useDemandeRetour } from './useDemandeRetour';

export function useEcranRacine(ecran: EcranRacine): void {
  // Entering the workspace (a collaborator's sign-in, an unlock) opens the dashboard at its top, not
  // where the entry screen was scrolled to (a phone's keyboard pushes it down).
  const ecranAvant = useRef(ecran);
  useEffect(() => {
    if (ecran === 'espace' && ecranAvant.current !== 'espace') window.scrollTo({ top: 0 });
    ecranAvant.current = ecran;
  }, [ecran]);

  // Consumed, so the page never leaves.
  useDemandeRetour(marquerRetourTraite, ecran !== 'espace');
}
