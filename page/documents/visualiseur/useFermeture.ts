// Escape and the shell's back request close the "⋯" menu first, then the viewer.
import { useEffect, useRef } from 'react';
import { useOuvertDansRegistre } from '../../ui/retour';

export function useFermeture(menuOuvert: boolean, fermerMenu: () => void, fermer: () => void): void {
  const etat = useRef({ menuOuvert, fermerMenu, fermer });
  etat.current = { menuOuvert, fermerMenu, fermer };
  // Reads the latest state through the ref, so the first one serves every render.
  const reculer = useRef(() => {
    if (etat.current.menuOuvert) etat.current.fermerMenu();
    else etat.current.fermer();
  }).current;
  useOuvertDansRegistre('visionneuse', reculer);
  useEffect(() => {
    const touche = (e: KeyboardEvent) => {
      if (e.key !== 'Escape') return;
      e.stopPropagation();
      reculer();
    };
    window.addEventListener('keydown', touche);
    return () => window.removeEventListener('keydown', touche);
  }, [reculer]);
}
