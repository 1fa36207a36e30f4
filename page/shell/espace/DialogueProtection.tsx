// Asked before leaving a module form that holds unsaved changes.
import { useEffect, useRef } from 'react';

export function DialogueProtection({ onContinuer, onQuitter }: { onContinuer(): void; onQuitter(): void }) {
  const premier = useRef<HTMLButtonElement>(null);
  useEffect(() => {
    premier.current?.focus();
    const touche = (e: KeyboardEvent) => {
      if (e.key === 'Escape') {
        e.stopPropagation();
        onContinuer();
      }
    };
    window.addEventListener('keydown', touche);
    return () => window.removeEventListener('keydown', touche);
  }, [onContinuer]);
  return (
    <div className="talvor-voile-modal">
      <div
        className="talvor-modal"
        role="dialog"
        aria-modal="true"
        aria-label="Quitter le formulaire en cours"
        aria-describedby="talvor-protection-texte"
        data-testid="modal-protection-nav"
      >
        <h2>Modifications non enregistrées</h2>
        <p id="talvor-protection-texte">
          Un formulaire en cours comporte des modifications non enregistrées. Voulez-vous rester sur ce formulaire ou quitter sans
          enregistrer ?
        </p>
        <div className="talvor-actions">
          <button ref={premier} type="button" className="talvor-btn talvor-btn-principal" data-testid="btn-continuer-nav" onClick={onContinuer}>
            Continuer la saisie
          </button>
          <button type="button" className="talvor-btn talvor-btn-danger" data-testid="btn-quitter-nav" onClick={onQuitter}>
            Quitter sans enregistrer
          </button>
        </div>
      </div>
    </div>
  );
}
