import { type ReactNode, useEffect, useId, useRef } from 'react';

interface Props {
  titre: string;
  testId?: string;
  /** Escape and a press on the backdrop. */
  onFermer(): void;
  children: ReactNode;
  pied: ReactNode;
  /** Accessible name when it differs from the heading. */
  nomAccessible?: string;
  /** Makes the box a form: Enter in a field and the submit button call it. */
  surSoumettre?(): void;
  /** Extra class of the box (width of a particular dialog). */
  classe?: string;
}

/** Modal dialog of the screen: focus moves into it, Escape and the backdrop close it. */
export function Dialogue({ titre, testId, onFermer, children, pied, nomAccessible, surSoumettre, classe }: Props) {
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

  const contenu = (
    <>
      <h2 id={idTitre}>{titre}</h2>
      <div className="talvor-module-dialogue-corps">{children}</div>
      <div className="talvor-module-dialogue-pied">{pied}</div>
    </>
  );

  return (
    <div className="talvor-voile-modal" onMouseDown={(e) => e.target === e.currentTarget && onFermer()}>
      <div
        className={`talvor-modal talvor-module-dialogue${classe ? ` ${classe}` : ''}`}
        role="dialog"
        aria-modal="true"
        aria-label={nomAccessible}
        aria-labelledby={nomAccessible ? undefined : idTitre}
        data-testid={testId}
        ref={boite}
      >
        {surSoumettre ? (
          <form
            className="talvor-module-dialogue-formulaire"
            noValidate
            onSubmit={(e) => {
              e.preventDefault();
              surSoumettre();
            }}
          >
            {contenu}
          </form>
        ) : (
          contenu
        )}
      </div>
    </div>
  );
}
