// The back request reaches the page two ways: the host's "talvor-back" event and the browser's own
// back gesture, which the history guard turns into a "popstate".
import { useEffect } from 'react';
import { ecouterRetour, EVENEMENTS_RETOUR } from '../../ui/retour';
import { estPageRejoindre, reposerGardeHistorique } from '../demarrage/gardeHistorique';

/** Calls `traiter` for each back request while `actif`. */
export function useDemandeRetour(traiter: () => void, actif = true): void {
  useEffect(() => {
    if (!actif) return;
    const surPop = () => {
      // The join page has no history guard: its back gesture is the browser's own.
      if (estPageRejoindre(window.location.pathname)) return;
      traiter();
      reposerGardeHistorique();
    };
    const cesser = ecouterRetour(EVENEMENTS_RETOUR.demande, traiter);
    window.addEventListener('popstate', surPop);
    return () => {
      cesser();
      window.removeEventListener('popstate', surPop);
    };
  }, [traiter, actif]);
}
