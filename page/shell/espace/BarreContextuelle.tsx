// Bar at the top of secondary screens: back, centred title, home.
import { Icone } from '../../ui/Icone';

interface Props {
  titre: string;
  boutonAccueil: boolean;
  onRetour(): void;
  onAccueil(): void;
}

export function BarreContextuelle({ titre, boutonAccueil, onRetour, onAccueil }: Props) {
  return (
    <div className="talvor-barre-ctx" data-testid="barre-contextuelle-ecran">
      <button type="button" className="talvor-btn talvor-btn-discret" data-testid="btn-retour-contextuel" onClick={onRetour}>
        <Icone nom="chevron-gauche" taille={18} />
        <span>Retour</span>
      </button>
      <h1 className="talvor-titre-ctx">{titre}</h1>
      {boutonAccueil ? (
        <button type="button" className="talvor-btn talvor-btn-discret" data-testid="btn-accueil-contextuel" onClick={onAccueil}>
          <Icone nom="accueil" taille={18} />
          <span>Accueil</span>
        </button>
      ) : (
        <span className="talvor-cale-ctx" />
      )}
    </div>
  );
}
