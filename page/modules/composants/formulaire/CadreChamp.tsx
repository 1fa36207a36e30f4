import type { CSSProperties, ReactNode } from 'react';
import type { PresentationChamp } from '../../../core/catalogue';
import type { ColonneMobile } from '../../logique/colonnesMobile';
import type { ProfilLargeur } from '../../logique/largeurChamp';

export interface PlacementChamp {
  /** Share of the row on wide windows, in percent. */
  ratioPct: number;
  profilLargeur: ProfilLargeur;
  ligneIndex: number;
  /** Column of the phone layout. */
  mobCol: ColonneMobile;
}

interface Props extends PlacementChamp {
  id: string;
  presentation: PresentationChamp;
  obligatoire: boolean;
  erreur?: string;
  /** CSS width the box needs to show its content whole (longest option of a list, a telephone example). */
  contenuMin?: string;
  children: ReactNode;
}

/** Label with its " *" and "?" hint mark, the input, the hint text and the error of one form field. */
export function CadreChamp(p: Props) {
  const style = {
    '--talvor-champ-pct': `${p.ratioPct}%`,
    ...(p.contenuMin ? { '--talvor-champ-min': p.contenuMin } : {}),
  } as CSSProperties;
  return (
    <div
      className={`talvor-champ talvor-champ-${p.profilLargeur} talvor-mob-${p.mobCol}${p.contenuMin ? ' talvor-champ-mini' : ''}${p.erreur ? ' talvor-champ-en-erreur' : ''}`}
      style={style}
      data-ligne={p.ligneIndex}
      data-pct={p.ratioPct}
    >
      <div className="talvor-champ-tete">
        <label htmlFor={p.id} title={p.presentation.tooltip}>
          {p.presentation.label}
          {p.obligatoire ? ' *' : ''}
        </label>
        <span className="talvor-champ-aide" title={p.presentation.hint} aria-label={p.presentation.hint} role="img">
          ?
        </span>
      </div>
      {p.children}
      <small className="talvor-champ-indice" id={`${p.id}-indice`}>
        {p.presentation.hint}
      </small>
      {p.erreur && (
        <small className="talvor-champ-erreur" id={`${p.id}-erreur`} role="alert">
          {p.erreur}
        </small>
      )}
    </div>
  );
}
