import { type ReactNode, useEffect, useId, useRef } from 'react';

interface Props {
  titre: string;
  testId?: string;
  /** Escape and a press on the backdrop. */
  onFermer(): void;
  children: ReactNode;
  pied: ReactNode;
}

/** Modal dialog of the screen: focus moves into it, Escape and the backdrop close it. */
export function Dialogue({ titre, testId, onFermer, children, pied }: Props) {
  const idTitre = useId();
  const boite = useRef<HTMLDivElement>(null);
  const fermer = useRef(onFermer);
  fermer.current = onFermer;

  useEffect(() => {
    const avant = document.activeElement as HTMLElement | null;
    boite.current?.querySelector<HTMLElement>('[data-focus-initial]')?.focus();
    const touche = (e: KeyboardEvent) => {
      if (e.key === 'Escape') {
        e.stopPropagation();
        fermer.current();
      }
    };
    window.addEventListener('keydown', touche);
    return () => {
      window.removeEventListener('keydown', touche);
      avant?.focus?.();
    };
  }, []);

  return (
    <div className="talvor-voile-modal" onMouseDown={(e) => e.target === e.currentTarget && onFermer()}>
      <div className="talvor-modal talvor-module-dialogue" role="dialog" aria-modal="true" aria-labelledby={idTitre} data-testid={testId} ref={boite}>
        <h2 id={idTitre}>{titre}</h2>
        <div className="talvor-module-dialogue-corps">{children}</div>
        <div className="talvor-module-dialogue-pied">{pied}</div>
      </div>
    </div>
  );
}
