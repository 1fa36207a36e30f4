// The PIN's dots, its state line and the on-screen keypad of the lock screen.
import { ligneEtatPin } from './verrouillage';

const TOUCHES = ['1', '2', '3', '4', '5', '6', '7', '8', '9'];

interface Props {
  pin: string;
  erreurPin: boolean;
  verification: boolean;
  changerPin(valeur: string): void;
  valider(): void;
}

export function ClavierPin({ pin, erreurPin, verification, changerPin, valider }: Props) {
  const ajouter = (chiffre: string) => pin.length < 6 && changerPin(pin + chiffre);
  return (
    <>
      <div className={`talvor-points${erreurPin ? ' talvor-points-erreur' : ''}`} aria-hidden="true" data-testid="points-pin">
        {[0, 1, 2, 3, 4, 5].map((i) => (
          <span key={i} className={i < pin.length ? 'plein' : ''} />
        ))}
      </div>
      <p className={`talvor-etat-pin${erreurPin ? ' talvor-texte-erreur' : ''}`} aria-live="polite" data-testid="etat-pin">
        {ligneEtatPin(pin.length, verification, erreurPin)}
      </p>

      <div className="talvor-clavier" role="group" aria-label="Clavier numérique PIN">
        {TOUCHES.map((t) => (
          <button key={t} type="button" className="talvor-touche" disabled={verification} onClick={() => ajouter(t)}>
            {t}
          </button>
        ))}
        <button
          type="button"
          className="talvor-touche talvor-touche-secondaire"
          aria-label="Effacer le dernier chiffre"
          disabled={verification}
          onClick={() => changerPin(pin.slice(0, -1))}
        >
          Effacer
        </button>
        <button type="button" className="talvor-touche" disabled={verification} onClick={() => ajouter('0')}>
          0
        </button>
        <button type="button" className="talvor-touche talvor-touche-ok" disabled={verification || pin.length < 6} onClick={valider}>
          OK
        </button>
      </div>
    </>
  );
}
