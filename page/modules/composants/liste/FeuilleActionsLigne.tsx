import { useEffect, useId, useRef } from 'react';
import type { ContexteFiche } from '../../../ui/emplacements';
import { useEmplacements } from '../../crochets/useEmplacements';
import { titreFiche } from '../../logique/titreFiche';
import type { Fiche } from '../../../core/store/fiche';

interface Props {
  moduleId: string;
  fiche: Fiche;
  peutEcrire: boolean;
  peutSupprimer: boolean;
  contexte: Omit<ContexteFiche, 'fiche' | 'fermer'>;
  onOuvrir(): void;
  onModifier(): void;
  onSupprimer(): void;
  onFermer(): void;
}

/** Phone sheet of one row's actions, titled with the record's title. */
export function FeuilleActionsLigne(p: Props) {
  const emplacementsModule = useEmplacements();
  const idTitre = useId();
  const premier = useRef<HTMLButtonElement>(null);
  const fermer = useRef(p.onFermer);
  fermer.current = p.onFermer;
  useEffect(() => {
    premier.current?.focus();
    const touche = (e: KeyboardEvent) => e.key === 'Escape' && fermer.current();
    window.addEventListener('keydown', touche);
    return () => window.removeEventListener('keydown', touche);
  }, []);
  const titre = titreFiche(p.fiche);
  return (
    <div className="talvor-voile-modal talvor-module-voile-bas" onMouseDown={(e) => e.target === e.currentTarget && p.onFermer()}>
      <div className="talvor-module-feuille" role="dialog" aria-modal="true" aria-labelledby={idTitre} data-testid={`menu-actions-ligne-${p.moduleId}`}>
        <div className="talvor-module-feuille-barre">
          <button type="button" className="talvor-btn talvor-btn-discret" data-testid="btn-retour-actions-ligne" onClick={p.onFermer}>
            ‹ Retour
          </button>
          <strong id={idTitre} className="talvor-module-feuille-titre">
            {titre}
          </strong>
          <button type="button" className="talvor-btn talvor-btn-discret" data-testid="btn-fermer-actions-ligne" onClick={p.onFermer}>
            Fermer
          </button>
        </div>
        <div className="talvor-module-feuille-actions">
          <button type="button" ref={premier} data-testid={`action-ouvrir-${p.moduleId}`} onClick={p.onOuvrir}>
            Ouvrir la fiche détaillée
          </button>
          {p.peutEcrire && (
            <button type="button" onClick={p.onModifier}>
              Modifier l'enregistrement
            </button>
          )}
          {emplacementsModule.actionsLigne.map((Action, i) => (
            <Action key={i} {...p.contexte} fiche={p.fiche} fermer={p.onFermer} />
          ))}
          {p.peutSupprimer && (
            <button type="button" className="talvor-module-danger" onClick={p.onSupprimer}>
              Supprimer
            </button>
          )}
        </div>
      </div>
    </div>
  );
}
