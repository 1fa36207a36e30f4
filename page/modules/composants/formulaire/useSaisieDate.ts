// The date box's value and its own error: masked typing, the check on leaving, a day from the calendar.
import { useState } from 'react';
import { retaperDate, validerDateFr, validerDateSaisie } from '../../../core/catalogue';
import { MESSAGE_DATE_OBLIGATOIRE } from '../../../core/dates';

interface Options {
  valeur: string;
  obligatoire: boolean;
  onChange(valeur: string): void;
}

export function useSaisieDate(p: Options) {
  const [erreurLocale, setErreurLocale] = useState('');

  /** A day chosen in the calendar's grid or the system picker. */
  const choisir = (texte: string) => {
    p.onChange(texte);
    const r = validerDateFr(texte);
    setErreurLocale(r.valide ? '' : r.erreur ?? '');
  };

  const aujourdhui = (texte: string) => {
    p.onChange(texte);
    setErreurLocale('');
  };

  const retaper = (boite: HTMLInputElement) => {
    const r = retaperDate(p.valeur, boite.value, boite.selectionStart ?? boite.value.length);
    // Written here so the caret stays after what was typed (a render would send it to the end).
    if (boite.value !== r.texte) boite.value = r.texte;
    if (document.activeElement === boite) boite.setSelectionRange(r.curseur, r.curseur);
    p.onChange(r.texte);
    setErreurLocale(validerDateSaisie(r.texte, p.obligatoire).erreur ?? '');
  };

  const quitter = (texte: string) => {
    const t = texte.trim();
    if (!t) setErreurLocale(p.obligatoire ? MESSAGE_DATE_OBLIGATOIRE : '');
    else setErreurLocale(validerDateFr(t).erreur ?? '');
  };

  return { erreurLocale, retaper, quitter, choisir, aujourdhui };
}
