// One labelled field of the collaborator's sign-in forms.
import type { InputHTMLAttributes } from 'react';

interface Props extends Omit<InputHTMLAttributes<HTMLInputElement>, 'onChange'> {
  libelle: string;
  testId: string;
  valeur: string;
  onValeur(v: string): void;
  /** Digits only, at most this many. */
  chiffres?: number;
}

export function Champ({ libelle, testId, valeur, onValeur, chiffres, ...attributs }: Props) {
  return (
    <label className="talvor-champ">
      <span>{libelle}</span>
      <input
        {...attributs}
        data-testid={testId}
        value={valeur}
        inputMode={chiffres ? 'numeric' : attributs.inputMode}
        maxLength={chiffres ?? attributs.maxLength}
        onChange={(e) => onValeur(chiffres ? e.target.value.replace(/\D/g, '').slice(0, chiffres) : e.target.value)}
      />
    </label>
  );
}
