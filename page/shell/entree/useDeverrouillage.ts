// The lock screen's input and check: account, PIN, the error shown and the slow hash check under way.
import { useMemo, useRef, useState } from 'react';
import { comptesProposes } from '../../core/comptes/acces';
import type { Compte } from '../../core/comptes/compte';
import { useServices } from '../../ui/services';
import { chiffresSeulement } from './initialisation';

// On a phone the on-screen keypad is the input: focusing the box would raise the system keyboard over it.
export const focaliserPin = () => !document.documentElement.classList.contains('talvor-apk-phone');

export function useDeverrouillage(comptes: Compte[], onDeverrouille: (compte: Compte) => void) {
  const services = useServices();
  const proposes = useMemo(() => comptesProposes(comptes), [comptes]);
  const [identifiant, setIdentifiant] = useState(proposes[0]?.identifiant ?? '');
  const [pin, setPin] = useState('');
  const [erreurPin, setErreurPin] = useState(false);
  const [message, setMessage] = useState('');
  const [verification, setVerification] = useState(false);
  const champPin = useRef<HTMLInputElement>(null);

  const effacerErreur = () => {
    setErreurPin(false);
    setMessage('');
  };

  const changerIdentifiant = (valeur: string) => {
    effacerErreur();
    setIdentifiant(valeur);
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

  return { proposes, identifiant, changerIdentifiant, pin, changerPin, erreurPin, message, verification, champPin, deverrouiller };
}
