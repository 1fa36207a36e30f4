import { useRef, useState } from 'react';
import { afficherSaisieNumerique, analyserSaisieNumerique, positionSaisieBrute, saisieBruteNumerique } from '../../../core/catalogue';

interface Props {
  id: string;
  cle: string;
  valeur: unknown;
  placeholder: string;
  invalide: boolean;
  auto: boolean;
  onChange(v: number | ''): void;
}

/**
 * Number box: thousands spaced while it does not have the focus, the raw number (as typed) while it has.
 * Switching to the raw text keeps the selection the user made: everything after a Tab, the caret where a
 * click put it, so typing replaces or inserts as in any text box.
 */
export function ChampNumerique(p: Props) {
  const [saisie, setSaisie] = useState<string | null>(null);
  // The box shows the raw text (set on the element itself as soon as it switches).
  const enBrut = useRef(false);
  // A press of the pointer places the caret only after the focus: the raw text waits for it.
  const pointeurEnCours = useRef(false);

  const passerEnBrut = (boite: HTMLInputElement) => {
    pointeurEnCours.current = false;
    if (enBrut.current || document.activeElement !== boite) return;
    enBrut.current = true;
    const affichee = boite.value;
    const brute = saisieBruteNumerique(p.valeur);
    const debut = positionSaisieBrute(affichee, boite.selectionStart ?? affichee.length, brute);
    const fin = positionSaisieBrute(affichee, boite.selectionEnd ?? affichee.length, brute);
    const sens = boite.selectionDirection ?? 'none';
    // Written here rather than left to the render, which would put the caret at the end.
    boite.value = brute;
    boite.setSelectionRange(debut, fin, sens);
    setSaisie(brute);
  };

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
      onMouseDown={(e) => {
        if (document.activeElement !== e.currentTarget) pointeurEnCours.current = true;
      }}
      onFocus={(e) => {
        if (pointeurEnCours.current) return;
        // The browser settles the selection of a focus (all after a Tab, the last one after a
        // script's focus) once the focus handlers have run.
        const boite = e.currentTarget;
        queueMicrotask(() => passerEnBrut(boite));
      }}
      onMouseUp={(e) => passerEnBrut(e.currentTarget)}
      onKeyDown={(e) => passerEnBrut(e.currentTarget)}
      onBlur={() => {
        pointeurEnCours.current = false;
        enBrut.current = false;
        setSaisie(null);
      }}
      onChange={(e) => {
        pointeurEnCours.current = false;
        enBrut.current = true;
        setSaisie(e.target.value);
        p.onChange(analyserSaisieNumerique(e.target.value));
      }}
    />
  );
}
