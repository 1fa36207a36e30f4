// Follows the viewport: layout class "talvor-apk-phone" and the on-screen keyboard class "talvor-kb-open".
import { useEffect, useState } from 'react';
import { clavierOuvert, disposition } from './disposition';
import type { Disposition } from '../../ui/affichage';

function mesurer(): Disposition {
  const grossier = typeof window.matchMedia === 'function' && window.matchMedia('(pointer: coarse)').matches;
  return disposition(window.innerWidth, window.innerHeight, grossier);
}

export function useDisposition(): Disposition {
  const [valeur, setValeur] = useState<Disposition>(mesurer);

  useEffect(() => {
    const maj = () => setValeur(mesurer());
    window.addEventListener('resize', maj);
    window.addEventListener('orientationchange', maj);
    return () => {
      window.removeEventListener('resize', maj);
      window.removeEventListener('orientationchange', maj);
    };
  }, []);

  useEffect(() => {
    document.documentElement.classList.toggle('talvor-apk-phone', valeur === 'telephone');
    document.documentElement.setAttribute('data-disposition', valeur);
  }, [valeur]);

  useEffect(() => {
    const racine = document.documentElement;
    let minuteur: number | undefined;
    const evaluer = () => {
      const actif = document.activeElement as HTMLInputElement | null;
      const visible = window.visualViewport?.height ?? window.innerHeight;
      const champ = actif && actif !== document.body ? { tagName: actif.tagName, type: actif.type } : null;
      racine.classList.toggle('talvor-kb-open', clavierOuvert(window.innerWidth, visible, window.innerHeight, champ));
    };
    const apresSortie = () => {
      window.clearTimeout(minuteur);
      minuteur = window.setTimeout(evaluer, 40);
    };
    window.addEventListener('resize', evaluer);
    window.visualViewport?.addEventListener('resize', evaluer);
    document.addEventListener('focusin', evaluer);
    document.addEventListener('focusout', apresSortie);
    evaluer();
    return () => {
      window.clearTimeout(minuteur);
      window.removeEventListener('resize', evaluer);
      window.visualViewport?.removeEventListener('resize', evaluer);
      document.removeEventListener('focusin', evaluer);
      document.removeEventListener('focusout', apresSortie);
      racine.classList.remove('talvor-kb-open');
    };
  }, []);

  return valeur;
}
