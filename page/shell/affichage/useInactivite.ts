// Inactivity and background watch: calls `expirer` with the matching reason once the limit is reached.
import { useEffect, useRef } from 'react';
import { delaiDepasse, INTERVALLE_SURVEILLANCE_MS } from './inactivite';

export interface OptionsInactivite {
  actif: boolean;
  limiteMs: number;
  /** Mutable instant of the last input, shared with the unlock that resets it. */
  derniereActivite: { current: number };
  expirer(cause: 'inactivite' | 'arriere-plan'): void;
}

export function useInactivite({ actif, limiteMs, derniereActivite, expirer }: OptionsInactivite): void {
  const rappel = useRef(expirer);
  rappel.current = expirer;

  useEffect(() => {
    if (!actif) return;
    let cacheDepuis: number | null = null;
    const activite = () => {
      derniereActivite.current = Date.now();
    };
    const verifier = () => {
      if (delaiDepasse(derniereActivite.current, Date.now(), limiteMs)) rappel.current('inactivite');
    };
    const visibilite = () => {
      if (document.visibilityState === 'hidden') {
        cacheDepuis = Date.now();
        return;
      }
      const depuis = cacheDepuis;
      cacheDepuis = null;
      if (depuis !== null && delaiDepasse(depuis, Date.now(), limiteMs)) rappel.current('arriere-plan');
    };
    window.addEventListener('pointerdown', activite, true);
    window.addEventListener('keydown', activite, true);
    document.addEventListener('visibilitychange', visibilite);
    const minuteur = window.setInterval(verifier, INTERVALLE_SURVEILLANCE_MS);
    return () => {
      window.removeEventListener('pointerdown', activite, true);
      window.removeEventListener('keydown', activite, true);
      document.removeEventListener('visibilitychange', visibilite);
      window.clearInterval(minuteur);
    };
  }, [actif, limiteMs, derniereActivite]);
}
