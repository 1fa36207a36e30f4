// Gestures of the date box: a double click, or a double tap on a touch screen, selects the day, the
// month or the year under the caret; and the calendar panel closes on a press outside or on Escape.
import { useEffect, useRef, type MouseEvent, type RefObject } from 'react';
import { segmentDate } from '../../../core/catalogue';

const DOUBLE_TAPE_MS = 320;

export function useSegmentsDate(saisie: RefObject<HTMLInputElement | null>) {
  const derniereTape = useRef(0);
  const doubleTape = useRef(false);
  const curseur = useRef(0);

  const choisirSegment = (position: number) => {
    const s = segmentDate(position);
    saisie.current?.setSelectionRange(s.debut, s.fin);
  };

  return {
    onMouseUp: (e: MouseEvent<HTMLInputElement>) => {
      if (e.detail === 1) curseur.current = e.currentTarget.selectionStart ?? 0;
    },
    onDoubleClick: (e: MouseEvent<HTMLInputElement>) => {
      e.preventDefault();
      choisirSegment(curseur.current);
    },
    onTouchEnd: () => {
      const t = Date.now();
      doubleTape.current = t - derniereTape.current < DOUBLE_TAPE_MS;
      derniereTape.current = doubleTape.current ? 0 : t;
    },
    onClick: (e: MouseEvent<HTMLInputElement>) => {
      if (!doubleTape.current) return;
      doubleTape.current = false;
      choisirSegment(e.currentTarget.selectionStart ?? 0);
    },
  };
}

/** While the panel is open: a press outside `cadre` closes it, Escape closes it and returns to the box. */
export function useFermetureCalendrier(ouvert: boolean, fermer: () => void, cadre: RefObject<HTMLElement | null>, saisie: RefObject<HTMLInputElement | null>) {
  const rappel = useRef(fermer);
  rappel.current = fermer;
  useEffect(() => {
    if (!ouvert) return;
    const dehors = (e: PointerEvent) => {
      if (cadre.current && !cadre.current.contains(e.target as Node)) rappel.current();
    };
    const touche = (e: KeyboardEvent) => {
      if (e.key === 'Escape') {
        e.stopPropagation();
        rappel.current();
        saisie.current?.focus();
      }
    };
    document.addEventListener('pointerdown', dehors, true);
    window.addEventListener('keydown', touche, true);
    return () => {
      document.removeEventListener('pointerdown', dehors, true);
      window.removeEventListener('keydown', touche, true);
    };
  }, [ouvert, cadre, saisie]);
}
