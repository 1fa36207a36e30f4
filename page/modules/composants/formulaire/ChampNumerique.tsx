import { useState } from 'react';
import { afficherSaisieNumerique, analyserSaisieNumerique, saisieBruteNumerique } from '../../../core/catalogue';

interface Props {
  id: string;
  cle: string;
  valeur: unknown;
  placeholder: string;
  invalide: boolean;
  auto: boolean;
  onChange(v: number | ''): void;
}

/** Number box: thousands spaced while it does not have the focus, the raw number (as typed) while it has. */
export function ChampNumerique(p: Props) {
  const [saisie, setSaisie] = useState<string | null>(null);
  return (
    <input
      id={p.id}
      type="text"
      inputMode="numeric"
      autoComplete="off"
      className={`talvor-champ-saisie talvor-champ-nombre${p.auto ? ' talvor-champ-auto' : ''}`}
      data-testid={`champ-${p.cle}`}
      placeholder={p.placeholder}
      aria-invalid={p.invalide || undefined}
      aria-describedby={`${p.id}-indice`}
      value={saisie ?? afficherSaisieNumerique(p.valeur)}
      onFocus={() => setSaisie(saisieBruteNumerique(p.valeur))}
      onBlur={() => setSaisie(null)}
      onChange={(e) => {
        setSaisie(e.target.value);
        p.onChange(analyserSaisieNumerique(e.target.value));
      }}
    />
  );
}
