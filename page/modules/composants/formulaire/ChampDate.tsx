import { useRef, useState } from 'react';
import type { PresentationChamp } from '../../../core/catalogue';
import type { ColonneMobile } from '../../logique/colonnesMobile';
import type { ProfilLargeur } from '../../logique/largeurChamp';
import { PictoCalendrier } from '../communs/Pictos';
import { CadreChamp } from './CadreChamp';
import { Calendrier } from './Calendrier';
import { useFermetureCalendrier, useSegmentsDate } from './useGestesDate';
import { useSaisieDate } from './useSaisieDate';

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

/** Date input "JJ/MM/AAAA" with mask, validation while typing and on leaving, and a calendar panel. */
export function ChampDate(p: ProprietesChampDate) {
  const { erreurLocale, retaper, quitter, choisir, aujourdhui } = useSaisieDate(p);
  const [ouvert, setOuvert] = useState(false);
  const cadre = useRef<HTMLDivElement>(null);
  const saisie = useRef<HTMLInputElement>(null);
  const gestes = useSegmentsDate(saisie);
  const idSaisie = `champ-date-${p.id}`;
  useFermetureCalendrier(ouvert, () => setOuvert(false), cadre, saisie);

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
          onChange={(e) => retaper(e.target)}
          onBlur={(e) => quitter(e.target.value)}
          {...gestes}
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
              choisir(d);
              setOuvert(false);
            }}
            onAujourdhui={(d) => {
              aujourdhui(d);
              setOuvert(false);
            }}
            onFermer={() => setOuvert(false)}
          />
        )}
      </div>
    </CadreChamp>
  );
}
