import { type RefObject, useCallback, useEffect, useLayoutEffect, useRef, useState } from 'react';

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

const HAUTEUR_ESTIMEE = 45;
// Measured row heights outlive the tables (one per kind of table), so a list shown again lays out at
// once at its final height and a restored scroll position lands on the same rows.
const hauteursMesurees = new Map<string, number>();

/** `useFenetre` over a table body whose row height is measured from its first drawn row. */
export function useFenetreMesuree(
  sorte: string,
  nombre: number,
): Fenetre & { corps: RefObject<HTMLTableSectionElement>; hauteur: number } {
  const corps = useRef<HTMLTableSectionElement>(null);
  const [hauteur, setHauteur] = useState(() => hauteursMesurees.get(sorte) ?? HAUTEUR_ESTIMEE);
  const { debut, fin } = useFenetre(corps, nombre, hauteur);

  useLayoutEffect(() => {
    const h = corps.current?.querySelector<HTMLElement>('tr[data-ligne]')?.getBoundingClientRect().height;
    if (h && Math.abs(h - hauteur) > 0.5) {
      hauteursMesurees.set(sorte, h);
      setHauteur(h);
    }
  });

  return { corps, hauteur, debut, fin };
}
