// Portrait / Paysage choice of an A4 document; the caller decides whether to store it.
import { ORIENTATIONS } from '../../core/orientation';
import { motOrientation, orientationRecommandee } from '../preferences/orientation';
import { SELECTEUR_LIBELLE, SELECTEUR_NOM_ACCESSIBLE, texteRecommande } from '../preferences/textes';
import type { Orientation, TypeDocument } from '../types';
import './selecteur.css';

interface Props {
  type: TypeDocument;
  valeur: Orientation;
  onChange(orientation: Orientation): void;
  prefixe?: string;
  compact?: boolean;
}

export function SelecteurOrientation({ type, valeur, onChange, prefixe = 'orientation', compact = false }: Props) {
  return (
    <div role="radiogroup" aria-label={SELECTEUR_NOM_ACCESSIBLE} data-testid={`${prefixe}-selecteur`} className="talvor-selecteur-orientation">
      <span>{SELECTEUR_LIBELLE}</span>
      {ORIENTATIONS.map((o) => (
        <button
          key={o}
          type="button"
          role="radio"
          aria-checked={valeur === o}
          className={`talvor-btn${valeur === o ? ' talvor-btn-principal' : ''}`}
          style={{ height: compact ? 30 : 34 }}
          data-testid={`${prefixe}-${o}`}
          onClick={() => onChange(o)}
        >
          {motOrientation(o)}
        </button>
      ))}
      {!compact && <span className="talvor-muet">{texteRecommande(motOrientation(orientationRecommandee(type)))}</span>}
    </div>
  );
}
