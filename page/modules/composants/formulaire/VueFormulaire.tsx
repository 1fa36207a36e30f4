import { type FormEvent, useMemo } from 'react';
import { type DefinitionModule, appliquerChampsCalcules, libellesOptimises } from '../../../core/catalogue';
import { colonneMobileParCle, colonnesMobile } from '../../logique/colonnesMobile';
import { profilLargeurChamp } from '../../logique/largeurChamp';
import { rangeesFormulaire } from '../../logique/rangees';
import { ChampFormulaire } from './ChampFormulaire';

interface Props {
  config: DefinitionModule;
  devise: string;
  edition: boolean;
  valeurs: Record<string, unknown>;
  erreurs: Record<string, string>;
  enCours: boolean;
  onChange(cle: string, valeur: unknown): void;
  onEnregistrer(): void;
  onAnnuler(): void;
  /** Offered in a new form outside the training mode. */
  onEntrainer?: () => void;
}

/** The record form: fields laid out in weighted rows (wide) or pairs and triples (phone). */
export function VueFormulaire(p: Props) {
  const { config } = p;
  const presentations = useMemo(() => libellesOptimises(config.champs, p.devise), [config, p.devise]);
  const rangees = useMemo(() => rangeesFormulaire(config.champs), [config]);
  const mobile = useMemo(
    () => colonneMobileParCle(colonnesMobile(config.champs.map((c) => ({ ...c, ...presentations[c.cle] })))),
    [config, presentations],
  );
  // Calculated fields follow every keystroke.
  const affichees = useMemo(() => appliquerChampsCalcules(config, p.valeurs), [config, p.valeurs]);

  const soumettre = (e: FormEvent) => {
    e.preventDefault();
    if (!p.enCours) p.onEnregistrer();
  };

  return (
    <form className="talvor-module-formulaire" noValidate onSubmit={soumettre}>
      <div className="talvor-module-formulaire-tete">
        <h2>
          {p.edition ? 'Modifier' : 'Enregistrer'} — {config.objetCentral}
        </h2>
        {p.onEntrainer && (
          <button type="button" className="talvor-btn" onClick={p.onEntrainer}>
            S'entraîner sur ce formulaire
          </button>
        )}
      </div>
      <div className="talvor-form-grille">
        {rangees.map((rangee, i) => (
          <div className="talvor-form-rangee" key={i}>
            {rangee.map(({ champ, pct }) => (
              <ChampFormulaire
                key={champ.cle}
                champ={champ}
                presentation={presentations[champ.cle]}
                valeur={affichees[champ.cle]}
                erreur={p.erreurs[champ.cle]}
                devise={p.devise}
                ratioPct={pct}
                profilLargeur={profilLargeurChamp(champ).profil}
                ligneIndex={i}
                mobCol={mobile.get(champ.cle) ?? 'plein'}
                onChange={p.onChange}
              />
            ))}
          </div>
        ))}
      </div>
      <div className="talvor-module-formulaire-pied">
        <button type="button" className="talvor-btn" onClick={p.onAnnuler}>
          Annuler
        </button>
        <button type="submit" className="talvor-btn talvor-btn-principal" data-testid="bouton-enregistrer" disabled={p.enCours}>
          {p.edition ? 'Mettre à jour' : 'Enregistrer'}
        </button>
      </div>
    </form>
  );
}
