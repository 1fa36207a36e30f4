import { useEffect, useRef, useState } from 'react';
import { dateDuJour, isoVersDateFr, validerDateFr } from '../../../core/catalogue';
import { useOuvertDansRegistre } from '../../../ui/retour';

export const ANNEE_MIN = 1920;
export const ANNEE_MAX = 2050;
const MOIS = ['Janvier', 'Février', 'Mars', 'Avril', 'Mai', 'Juin', 'Juillet', 'Août', 'Septembre', 'Octobre', 'Novembre', 'Décembre'];
const JOURS = ['Lu', 'Ma', 'Me', 'Je', 'Ve', 'Sa', 'Di'];
const ANNEES = Array.from({ length: ANNEE_MAX - ANNEE_MIN + 1 }, (_, i) => ANNEE_MIN + i);

const deux = (n: number) => String(n).padStart(2, '0');
const borner = (a: number) => Math.min(ANNEE_MAX, Math.max(ANNEE_MIN, a));

/** The month's days under their heads, weeks from Monday; `marque` is the field's day, 0 for none. */
function GrilleMois({ mois, annee, marque, onChoisir }: { mois: number; annee: number; marque: number; onChoisir(date: string): void }) {
  const blancs = (new Date(annee, mois, 1).getDay() + 6) % 7;
  const nbJours = new Date(annee, mois + 1, 0).getDate();
  return (
    <div className="talvor-calendrier-grille" role="grid">
      {JOURS.map((j) => (
        <span key={j} className="talvor-calendrier-jour-tete" role="columnheader">
          {j}
        </span>
      ))}
      {Array.from({ length: blancs }, (_, i) => (
        <span key={`b${i}`} aria-hidden="true" />
      ))}
      {Array.from({ length: nbJours }, (_, i) => i + 1).map((j) => (
        <button
          key={j}
          type="button"
          className={j === marque ? 'talvor-calendrier-jour talvor-calendrier-choisi' : 'talvor-calendrier-jour'}
          aria-pressed={j === marque}
          aria-label={`${j} ${MOIS[mois]} ${annee}`}
          onClick={() => onChoisir(`${deux(j)}/${deux(mois + 1)}/${annee}`)}
        >
          {j}
        </button>
      ))}
    </div>
  );
}

interface Props {
  libelle: string;
  /** The field's value, when it is a valid date. */
  valeur: string;
  /** A day was chosen (from the grid or the system picker): written and validated by the field. */
  onChoisir(date: string): void;
  onAujourdhui(date: string): void;
  onFermer(): void;
}

/** Month panel of the date field: ten-year steps, month and year lists, weeks from Monday. */
export function Calendrier({ libelle, valeur, onChoisir, onAujourdhui, onFermer }: Props) {
  const iso = validerDateFr(valeur).iso;
  const [mois, setMois] = useState(() => (iso ? Number(iso.slice(5, 7)) - 1 : new Date().getMonth()));
  const [annee, setAnnee] = useState(() => borner(iso ? Number(iso.slice(0, 4)) : new Date().getFullYear()));
  const natif = useRef<HTMLInputElement>(null);
  const premier = useRef<HTMLSelectElement>(null);

  useEffect(() => premier.current?.focus(), []);
  useOuvertDansRegistre('calendrier', onFermer);

  const marque = iso && Number(iso.slice(0, 4)) === annee && Number(iso.slice(5, 7)) === mois + 1 ? Number(iso.slice(8, 10)) : 0;

  const ouvrirSysteme = () => {
    const e = natif.current;
    if (!e) return;
    try {
      if (typeof e.showPicker === 'function') e.showPicker();
      else e.click();
    } catch {
      e.click();
    }
  };

  return (
    <div className="talvor-calendrier" role="dialog" aria-label={`Calendrier ${libelle}`}>
      <div className="talvor-calendrier-tete">
        <button type="button" title="Reculer de 10 ans" disabled={annee <= ANNEE_MIN} onClick={() => setAnnee((a) => borner(a - 10))}>
          -10a
        </button>
        <select ref={premier} aria-label="Mois" value={mois} onChange={(e) => setMois(Number(e.target.value))}>
          {MOIS.map((m, i) => (
            <option key={m} value={i}>
              {m}
            </option>
          ))}
        </select>
        <select aria-label="Année" value={annee} onChange={(e) => setAnnee(Number(e.target.value))}>
          {ANNEES.map((a) => (
            <option key={a} value={a}>
              {a}
            </option>
          ))}
        </select>
        <button type="button" title="Avancer de 10 ans" disabled={annee >= ANNEE_MAX} onClick={() => setAnnee((a) => borner(a + 10))}>
          +10a
        </button>
      </div>
      <GrilleMois mois={mois} annee={annee} marque={marque} onChoisir={onChoisir} />
      <div className="talvor-calendrier-pied">
        <button type="button" onClick={() => onAujourdhui(dateDuJour())}>
          Aujourd'hui
        </button>
        <button type="button" title="Sélecteur système" onClick={ouvrirSysteme}>
          Système
        </button>
        <button type="button" onClick={onFermer}>
          Fermer
        </button>
        <input
          ref={natif}
          type="date"
          className="talvor-calendrier-natif"
          tabIndex={-1}
          aria-hidden="true"
          defaultValue={iso ?? ''}
          onChange={(e) => e.target.value && onChoisir(isoVersDateFr(e.target.value))}
        />
      </div>
    </div>
  );
}
