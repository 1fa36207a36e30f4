import { useEffect, useRef, useState } from 'react';
import {
  type PresentationChamp,
  retaperDate,
  segmentDate,
  validerDateFr,
  validerDateSaisie,
} from '../../../core/catalogue';
import { MESSAGE_DATE_OBLIGATOIRE } from '../../../core/dates';
import type { ColonneMobile } from '../../logique/colonnesMobile';
import type { ProfilLargeur } from '../../logique/largeurChamp';
import { PictoCalendrier } from '../communs/Pictos';
import { CadreChamp } from './CadreChamp';
import { Calendrier } from './Calendrier';

export interface ProprietesChampDate {
  /** Field key: the input is "champ-" + id. */
  id: string;
  libelle: string;
  libelleOptimise: PresentationChamp;
  valeur: string;
  obligatoire: boolean;
  /** Error of the last save attempt. */
  erreurExterne?: string;
  ratioPct: number;
  profilLargeur: ProfilLargeur;
  ligneIndex: number;
  mobCol: ColonneMobile;
  onChange(valeur: string): void;
}

const DOUBLE_TAPE_MS = 320;

/** Date input "JJ/MM/AAAA" with mask, validation while typing and on leaving, and a calendar panel. */
export function ChampDate(p: ProprietesChampDate) {
  const [erreurLocale, setErreurLocale] = useState('');
  const [ouvert, setOuvert] = useState(false);
  const cadre = useRef<HTMLDivElement>(null);
  const saisie = useRef<HTMLInputElement>(null);
  const derniereTape = useRef(0);
  const doubleTape = useRef(false);
  const curseur = useRef(0);
  const idSaisie = `champ-date-${p.id}`;

  useEffect(() => {
    if (!ouvert) return;
    const dehors = (e: PointerEvent) => {
      if (cadre.current && !cadre.current.contains(e.target as Node)) setOuvert(false);
    };
    const touche = (e: KeyboardEvent) => {
      if (e.key === 'Escape') {
        e.stopPropagation();
        setOuvert(false);
        saisie.current?.focus();
      }
    };
    document.addEventListener('pointerdown', dehors, true);
    window.addEventListener('keydown', touche, true);
    return () => {
      document.removeEventListener('pointerdown', dehors, true);
      window.removeEventListener('keydown', touche, true);
    };
  }, [ouvert]);

  const ecrire = (texte: string) => {
    p.onChange(texte);
    const r = validerDateFr(texte);
    setErreurLocale(r.valide ? '' : r.erreur ?? '');
  };

  const choisirSegment = (position: number) => {
    const s = segmentDate(position);
    saisie.current?.setSelectionRange(s.debut, s.fin);
  };

  return (
    <CadreChamp
      id={idSaisie}
      presentation={p.libelleOptimise}
      obligatoire={p.obligatoire}
      erreur={erreurLocale || p.erreurExterne}
      ratioPct={p.ratioPct}
      profilLargeur={p.profilLargeur}
      ligneIndex={p.ligneIndex}
      mobCol={p.mobCol}
    >
      <div className="talvor-champ-date" ref={cadre}>
        <input
          ref={saisie}
          id={idSaisie}
          type="text"
          inputMode="numeric"
          autoComplete="off"
          maxLength={10}
          placeholder="JJ/MM/AAAA"
          className="talvor-champ-saisie"
          data-testid={`champ-${p.id}`}
          aria-invalid={!!(erreurLocale || p.erreurExterne) || undefined}
          aria-describedby={`${idSaisie}-indice`}
          value={p.valeur}
          onChange={(e) => {
            const boite = e.target;
            const r = retaperDate(p.valeur, boite.value, boite.selectionStart ?? boite.value.length);
            // Written here so the caret stays after what was typed (a render would send it to the end).
            if (boite.value !== r.texte) boite.value = r.texte;
            if (document.activeElement === boite) boite.setSelectionRange(r.curseur, r.curseur);
            p.onChange(r.texte);
            setErreurLocale(validerDateSaisie(r.texte, p.obligatoire).erreur ?? '');
          }}
          onBlur={(e) => {
            const t = e.target.value.trim();
            if (!t) setErreurLocale(p.obligatoire ? MESSAGE_DATE_OBLIGATOIRE : '');
            else setErreurLocale(validerDateFr(t).erreur ?? '');
          }}
          onMouseUp={(e) => {
            if (e.detail === 1) curseur.current = e.currentTarget.selectionStart ?? 0;
          }}
          onDoubleClick={(e) => {
            e.preventDefault();
            choisirSegment(curseur.current);
          }}
          onTouchEnd={() => {
            const t = Date.now();
            doubleTape.current = t - derniereTape.current < DOUBLE_TAPE_MS;
            derniereTape.current = doubleTape.current ? 0 : t;
          }}
          onClick={(e) => {
            if (!doubleTape.current) return;
            doubleTape.current = false;
            choisirSegment(e.currentTarget.selectionStart ?? 0);
          }}
        />
        <button
          type="button"
          className="talvor-champ-date-bouton"
          title="Choisir dans le calendrier (sélection directe année / décennie)"
          aria-label={`Ouvrir le calendrier pour ${p.libelle}`}
          aria-expanded={ouvert}
          onClick={() => setOuvert((o) => !o)}
        >
          <PictoCalendrier />
        </button>
        {ouvert && (
          <Calendrier
            libelle={p.libelle}
            valeur={p.valeur}
            onChoisir={(d) => {
              ecrire(d);
              setOuvert(false);
            }}
            onAujourdhui={(d) => {
              p.onChange(d);
              setErreurLocale('');
              setOuvert(false);
            }}
            onFermer={() => setOuvert(false)}
          />
        )}
      </div>
    </CadreChamp>
  );
}
