// PIN lock screen: account choice, masked PIN with its dots, keypad and the slow hash check.
import { useLayoutEffect, useMemo, useRef, useState, type FormEvent } from 'react';
import { useServices } from '../../ui/services';
import { ajusterTaillePolice } from '../affichage/ajusterTaillePolice';
import { Icone } from '../../ui/Icone';
import { comptesProposes } from '../../core/comptes/acces';
import { MOTIFS_VERROUILLAGE } from '../../core/comptes/messages';
import { ligneEtatPin } from './verrouillage';
import { chiffresSeulement } from './initialisation';
import type { Compte } from '../../core/comptes/compte';

interface Props {
  nomApplication: string;
  comptes: Compte[];
  raison: string;
  onDeverrouille(compte: Compte): void;
}

const TOUCHES = ['1', '2', '3', '4', '5', '6', '7', '8', '9'];

// On a phone the on-screen keypad is the input: focusing the box would raise the system keyboard over it.
const focaliserPin = () => !document.documentElement.classList.contains('talvor-apk-phone');

export function EcranVerrouillage({ nomApplication, comptes, raison, onDeverrouille }: Props) {
  const services = useServices();
  const proposes = useMemo(() => comptesProposes(comptes), [comptes]);
  const [identifiant, setIdentifiant] = useState(proposes[0]?.identifiant ?? '');
  const [pin, setPin] = useState('');
  const [erreurPin, setErreurPin] = useState(false);
  const [message, setMessage] = useState('');
  const [verification, setVerification] = useState(false);
  const titre = useRef<HTMLHeadingElement>(null);
  const champPin = useRef<HTMLInputElement>(null);

  useLayoutEffect(() => {
    const ajuster = () => ajusterTaillePolice(titre.current, 13.5, 20);
    ajuster();
    window.addEventListener('resize', ajuster);
    return () => window.removeEventListener('resize', ajuster);
  }, []);

  const effacerErreur = () => {
    setErreurPin(false);
    setMessage('');
  };

  const changerPin = (valeur: string) => {
    if (verification) return;
    effacerErreur();
    setPin(chiffresSeulement(valeur));
  };

  const deverrouiller = async () => {
    if (verification) return;
    // A PIN that cannot be right is refused at once, without the slow digest.
    if (!/^\d{6}$/.test(pin) && identifiant.trim() !== '') {
      setMessage('Saisissez votre code PIN personnel à 6 chiffres.');
      return;
    }
    setVerification(true);
    setMessage('');
    const r = await services.deverrouiller(identifiant, pin);
    setVerification(false);
    if (r.ok) {
      onDeverrouille(r.compte);
      return;
    }
    setMessage(r.message);
    if (r.pinErrone) {
      setErreurPin(true);
      setPin('');
      if (focaliserPin()) champPin.current?.focus();
    }
  };

  const soumettre = (e: FormEvent) => {
    e.preventDefault();
    void deverrouiller();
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

        <label className="talvor-champ">
          <span>Compte *</span>
          {proposes.length > 1 ? (
            <select
              data-testid="verrou-compte"
              value={identifiant}
              onChange={(e) => {
                effacerErreur();
                setIdentifiant(e.target.value);
              }}
            >
              {proposes.map((c) => (
                <option key={c.id} value={c.identifiant}>
                  {`${c.nom_complet} (${c.identifiant})`}
                </option>
              ))}
            </select>
          ) : (
            <input
              data-testid="verrou-compte"
              value={identifiant}
              autoComplete="username"
              onChange={(e) => {
                effacerErreur();
                setIdentifiant(e.target.value);
              }}
            />
          )}
        </label>

        <label className="talvor-champ">
          <span>Code PIN (6 chiffres) *</span>
          <input
            ref={champPin}
            data-testid="verrou-pin"
            className={erreurPin ? 'talvor-en-erreur' : ''}
            type="password"
            inputMode="numeric"
            autoComplete="current-password"
            placeholder="••••••"
            maxLength={6}
            value={pin}
            readOnly={verification}
            aria-invalid={erreurPin}
            autoFocus={focaliserPin()}
            onChange={(e) => changerPin(e.target.value)}
          />
        </label>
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
            <button
              key={t}
              type="button"
              className="talvor-touche"
              disabled={verification}
              onClick={() => pin.length < 6 && changerPin(pin + t)}
            >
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
          <button
            type="button"
            className="talvor-touche"
            disabled={verification}
            onClick={() => pin.length < 6 && changerPin(pin + '0')}
          >
            0
          </button>
          <button
            type="button"
            className="talvor-touche talvor-touche-ok"
            disabled={verification || pin.length < 6}
            onClick={() => void deverrouiller()}
          >
            OK
          </button>
        </div>

        {message && (
          <p className="talvor-erreur" role="alert" data-testid="message-verrouillage">
            {message}
          </p>
        )}
        <button type="submit" className="talvor-btn talvor-btn-principal talvor-btn-large" disabled={verification} data-testid="btn-deverrouiller">
          <Icone nom="cadenas" taille={18} className="talvor-icone-inverse" />
          {verification ? 'Vérification...' : "Déverrouiller l'application"}
        </button>
      </form>
    </main>
  );
}
