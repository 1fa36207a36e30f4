// Escape and the shell's back request close the "⋯" menu first, then the viewer.
import { useEffect, useRef } from 'react';

declare global {
  interface Window {
    __talvorBackHandled?: boolean;
  }
}

export function useFermeture(menuOuvert: boolean, fermerMenu: () => void, fermer: () => void): void {
  const etat = useRef({ menuOuvert, fermerMenu, fermer });
  etat.current = { menuOuvert, fermerMenu, fermer };
  useEffect(() => {
    const reculer = () => {
      if (etat.current.menuOuvert) etat.current.fermerMenu();
      else etat.current.fermer();
    };
    const touche = (e: KeyboardEvent) => {
      if (e.key !== 'Escape') return;
      e.stopPropagation();
      reculer();
    };
    const retour = (e: Event) => {
      window.__talvorBackHandled = true;
      e.preventDefault();
      reculer();
    };
    window.addEventListener('keydown', touche);
    window.addEventListener('talvor-back-viewer', retour);
    return () => {
      window.removeEventListener('keydown', touche);
      window.removeEventListener('talvor-back-viewer', retour);
    };
  }, []);
}
