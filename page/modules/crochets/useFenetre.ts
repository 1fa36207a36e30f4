import { type RefObject, useCallback, useEffect, useLayoutEffect, useState } from 'react';

export interface Fenetre {
  debut: number;
  fin: number;
}

const MARGE_LIGNES = 12;

/**
 * Range of rows of a long table that can be seen, from where its body sits in the viewport, so that
 * only those rows are rendered. Any scrolling (window or inner area) and resizing is followed.
 */
export function useFenetre(corps: RefObject<HTMLElement>, nombre: number, hauteurLigne: number): Fenetre {
  const calculer = useCallback((): Fenetre => {
    const el = corps.current;
    const hauteurVue = typeof window === 'undefined' ? 800 : window.innerHeight || 800;
    const haut = el ? el.getBoundingClientRect().top : 0;
    const premier = Math.floor(Math.max(0, -haut) / hauteurLigne) - MARGE_LIGNES;
    const dernier = Math.ceil((Math.max(0, -haut) + hauteurVue) / hauteurLigne) + MARGE_LIGNES;
    return { debut: Math.max(0, Math.min(premier, nombre)), fin: Math.max(0, Math.min(dernier, nombre)) };
  }, [corps, nombre, hauteurLigne]);

  const [fenetre, setFenetre] = useState<Fenetre>(() => ({ debut: 0, fin: Math.min(nombre, 60) }));

  useLayoutEffect(() => {
    const f = calculer();
    setFenetre((x) => (x.debut === f.debut && x.fin === f.fin ? x : f));
  }, [calculer]);

  useEffect(() => {
    let image = 0;
    const suivre = () => {
      if (image) return;
      image = requestAnimationFrame(() => {
        image = 0;
        const f = calculer();
        setFenetre((x) => (x.debut === f.debut && x.fin === f.fin ? x : f));
      });
    };
    window.addEventListener('scroll', suivre, { capture: true, passive: true });
    window.addEventListener('resize', suivre);
    return () => {
      window.removeEventListener('scroll', suivre, { capture: true });
      window.removeEventListener('resize', suivre);
      if (image) cancelAnimationFrame(image);
    };
  }, [calculer]);

  return fenetre;
}
