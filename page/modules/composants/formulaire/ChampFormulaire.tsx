import { type Champ, type PresentationChamp, estChampTelephone, formaterValeurChamp } from '../../../core/catalogue';
import { longueurMaxSaisie } from '../../../core/store/reglesFiche';
import { texteValeur } from '../../logique/types';
import { CadreChamp, type PlacementChamp } from './CadreChamp';
import { ChampDate } from './ChampDate';
import { ChampNumerique } from './ChampNumerique';

interface Props extends PlacementChamp {
  champ: Champ;
  presentation: PresentationChamp;
  valeur: unknown;
  erreur?: string;
  devise: string;
  onChange(cle: string, valeur: unknown): void;
}

/** One field of the record form, its input chosen by the field type. */
export function ChampFormulaire(p: Props) {
  const { champ, presentation } = p;
  const placement: PlacementChamp = { ratioPct: p.ratioPct, profilLargeur: p.profilLargeur, ligneIndex: p.ligneIndex, mobCol: p.mobCol };
  const obligatoire = champ.obligatoire === true;
  const changer = (v: unknown) => p.onChange(champ.cle, v);

  if (champ.type === 'date') {
    return (
      <ChampDate
        id={champ.cle}
        libelle={champ.libelle}
        libelleOptimise={presentation}
        valeur={texteValeur(p.valeur)}
        obligatoire={obligatoire}
        erreurExterne={p.erreur}
        {...placement}
        onChange={changer}
      />
    );
  }

  const id = `champ-saisie-${champ.cle}`;
  const communs = {
    id,
    'data-testid': `champ-${champ.cle}`,
    'aria-invalid': p.erreur ? true : undefined,
    'aria-describedby': `${id}-indice`,
  };
  const classeAuto = champ.auto ? ' talvor-champ-auto' : '';
  let saisie;
  // A list shows only its chosen option, which cannot wrap: the box is never narrower than the longest
  // (about half an em per letter, plus padding, arrow and gutter). A telephone box shows its example.
  let contenuMin: string | undefined;
  switch (champ.type) {
    case 'select':
    case 'statut': {
      const valeur = texteValeur(p.valeur);
      const options = champ.options ?? [];
      contenuMin = `calc(${Math.max('Sélectionner...'.length, valeur.length, ...options.map((o) => o.length))} * 0.52em + 46px)`;
      saisie = (
        <select {...communs} className="talvor-champ-saisie" value={valeur} onChange={(e) => changer(e.target.value)}>
          <option value="">Sélectionner...</option>
          {/* A value set elsewhere (import, another device) stays visible and is not lost on save. */}
          {valeur && !options.includes(valeur) && <option value={valeur}>{valeur}</option>}
          {options.map((o) => (
            <option key={o} value={o}>
              {o}
            </option>
          ))}
        </select>
      );
      break;
    }
    case 'textarea':
      saisie = (
        <textarea
          {...communs}
          className="talvor-champ-saisie talvor-champ-zone"
          placeholder={presentation.placeholder}
          maxLength={longueurMaxSaisie(champ.type)}
          rows={3}
          value={texteValeur(p.valeur)}
          onChange={(e) => changer(e.target.value)}
        />
      );
      break;
    case 'calcule':
      saisie = <input {...communs} type="text" className="talvor-champ-saisie talvor-champ-calcule" readOnly tabIndex={-1} value={formaterValeurChamp(champ, p.valeur, p.devise)} />;
      break;
    case 'entier':
    case 'montant':
      return (
        <CadreChamp id={id} presentation={presentation} obligatoire={obligatoire} erreur={p.erreur} {...placement}>
          <ChampNumerique id={id} cle={champ.cle} valeur={p.valeur} placeholder={presentation.placeholder} invalide={!!p.erreur} auto={!!champ.auto} onChange={changer} />
        </CadreChamp>
      );
    default:
      if (estChampTelephone(champ.cle)) contenuMin = `calc(${Math.max(presentation.placeholder.length, texteValeur(p.valeur).length)}ch + 40px)`;
      saisie = (
        <input
          {...communs}
          type={estChampTelephone(champ.cle) ? 'tel' : 'text'}
          inputMode={estChampTelephone(champ.cle) ? 'tel' : undefined}
          className={`talvor-champ-saisie${classeAuto}`}
          placeholder={presentation.placeholder}
          maxLength={longueurMaxSaisie(champ.type)}
          value={texteValeur(p.valeur)}
          onChange={(e) => changer(e.target.value)}
        />
      );
  }
  return (
    <CadreChamp id={id} presentation={presentation} obligatoire={obligatoire} erreur={p.erreur} contenuMin={contenuMin} {...placement}>
      {saisie}
    </CadreChamp>
  );
}
