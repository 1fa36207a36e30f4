// PIN lock screen: account choice, masked PIN with its dots, keypad and the slow hash check.
import { useLayoutEffect, useRef, type FormEvent } from 'react';
import { ajusterTaillePolice } from '../affichage/ajusterTaillePolice';
import { Icone } from '../../ui/Icone';
import { MOTIFS_VERROUILLAGE } from '../../core/comptes/messages';
import type { Compte } from '../../core/comptes/compte';
import { ClavierPin } from './ClavierPin';
import { focaliserPin, useDeverrouillage } from './useDeverrouillage';

/** A list when several accounts are offered, else a box to type the identifier in. */
function ChampCompte({ proposes, identifiant, changer }: { proposes: Compte[]; identifiant: string; changer(valeur: string): void }) {
  return (
    <label className="talvor-champ">
      <span>Compte *</span>
      {proposes.length > 1 ? (
        <select data-testid="verrou-compte" value={identifiant} onChange={(e) => changer(e.target.value)}>
          {proposes.map((c) => (
            <option key={c.id} value={c.identifiant}>
              {`${c.nom_complet} (${c.identifiant})`}
            </option>
          ))}
        </select>
      ) : (
        <input data-testid="verrou-compte" value={identifiant} autoComplete="username" onChange={(e) => changer(e.target.value)} />
      )}
    </label>
  );
}

interface Props {
  nomApplication: string;
  comptes: Compte[];
  raison: string;
  onDeverrouille(compte: Compte): void;
}

export function EcranVerrouillage({ nomApplication, comptes, raison, onDeverrouille }: Props) {
  const s = useDeverrouillage(comptes, onDeverrouille);
  const titre = useRef<HTMLHeadingElement>(null);

  useLayoutEffect(() => {
    const ajuster = () => ajusterTaillePolice(titre.current, 13.5, 20);
    ajuster();
    window.addEventListener('resize', ajuster);
    return () => window.removeEventListener('resize', ajuster);
  }, []);

  const soumettre = (e: FormEvent) => {
    e.preventDefault();
    void s.deverrouiller();
  };

  return (
    <main className="talvor-entree-corps">
      <form className="talvor-carte talvor-carte-entree talvor-verrou" onSubmit={soumettre} noValidate data-testid="ecran-verrouillage">
        <div className="talvor-entree-entete">
          <span className="talvor-pastille-cadenas" aria-hidden="true">
            <Icone nom="cadenas" taille={26} />
          </span>
          <div className="talvor-entree-texte">
            <h1 ref={titre} className="talvor-entree-titre talvor-une-ligne">
              {nomApplication}
            </h1>
            <p className="talvor-muet" data-testid="raison-verrouillage">
              {raison || MOTIFS_VERROUILLAGE.defaut}
            </p>
          </div>
        </div>

        <ChampCompte proposes={s.proposes} identifiant={s.identifiant} changer={s.changerIdentifiant} />

        <label className="talvor-champ">
          <span>Code PIN (6 chiffres) *</span>
          <input
            ref={s.champPin}
            data-testid="verrou-pin"
            className={s.erreurPin ? 'talvor-en-erreur' : ''}
            type="password"
            inputMode="numeric"
            autoComplete="current-password"
            placeholder="••••••"
            maxLength={6}
            value={s.pin}
            readOnly={s.verification}
            aria-invalid={s.erreurPin}
            autoFocus={focaliserPin()}
            onChange={(e) => s.changerPin(e.target.value)}
          />
        </label>
        <ClavierPin pin={s.pin} erreurPin={s.erreurPin} verification={s.verification} changerPin={s.changerPin} valider={() => void s.deverrouiller()} />

        {s.message && (
          <p className="talvor-erreur" role="alert" data-testid="message-verrouillage">
            {s.message}
          </p>
        )}
        <button type="submit" className="talvor-btn talvor-btn-principal talvor-btn-large" disabled={s.verification} data-testid="btn-deverrouiller">
          <Icone nom="cadenas" taille={18} className="talvor-icone-inverse" />
          {s.verification ? 'Vérification...' : "Déverrouiller l'application"}
        </button>
      </form>
    </main>
  );
}
