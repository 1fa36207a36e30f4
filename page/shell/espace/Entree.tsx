// One navigation entry of the bars and drawers: icon, label, optional dot.
import type { ReactNode } from 'react';
import { Icone } from '../../ui/Icone';

interface Props {
  icone: string;
  libelle: ReactNode;
  testId?: string;
  actif?: boolean;
  titre?: string;
  pastille?: boolean;
  destructif?: boolean;
  onClick(): void;
}

export function Entree({ icone, libelle, testId, actif, titre, pastille, destructif, onClick }: Props) {
  return (
    <button
      type="button"
      className={`talvor-entree-nav${actif ? ' actif' : ''}${destructif ? ' destructif' : ''}`}
      data-testid={testId}
      aria-current={actif ? 'page' : undefined}
      title={titre}
      onClick={onClick}
    >
      <Icone nom={icone} />
      <span className="talvor-entree-libelle">{libelle}</span>
      {pastille && <span className="talvor-pastille" role="img" aria-label="Rappel de mise à jour" />}
    </button>
  );
}
