// Invitation tab: the six-digit code given by the owner, checked by the sharing server.
import { useState, type FormEvent } from 'react';
import { validerInvitation, type CompteConnu, type Outils } from '../connexion';
import { Champ } from './Champ';

interface Props {
  outils: Outils;
  codeInitial: string;
  onErreur(message: string): void;
  onValidee(compte: CompteConnu, message: string): void;
}

export function FormulaireInvitation({ outils, codeInitial, onErreur, onValidee }: Props) {
  const [code, setCode] = useState(codeInitial.replace(/\D/g, '').slice(0, 6));
  const [occupe, setOccupe] = useState(false);

  const soumettre = async (e: FormEvent) => {
    e.preventDefault();
    if (occupe) return;
    setOccupe(true);
    onErreur('');
    const r = await validerInvitation(code, outils);
    setOccupe(false);
    if (r.ok) onValidee(r.compte, r.message);
    else onErreur(r.message);
  };

  return (
    <form className="talvor-colonne" data-testid="form-rejoindre-code" onSubmit={(e) => void soumettre(e)} noValidate>
      <p className="talvor-muet">
        Saisissez le code d'invitation à 6 chiffres (valable 15 minutes) communiqué par le Propriétaire de l'appareil maître.
      </p>
      <Champ libelle="Code d'invitation à 6 chiffres *" testId="wifi-input-code" valeur={code} onValeur={setCode} chiffres={6} placeholder="000000" autoComplete="one-time-code" />
      <button type="submit" className="talvor-btn talvor-btn-principal talvor-btn-large" data-testid="btn-verifier-invitation-wifi" disabled={occupe}>
        {occupe ? 'Vérification en cours...' : "Valider le code d'invitation"}
      </button>
    </form>
  );
}
