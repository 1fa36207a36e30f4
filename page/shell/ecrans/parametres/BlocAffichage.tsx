// Form display (field height and label gap) with a live preview, and the example data buttons.
import { useState } from 'react';
import { useServices } from '../../../ui/services';
import { affichageParDefaut, BORNES_ECART, BORNES_HAUTEUR } from '../../affichage/affichageFormulaire';
import type { ProprietesEcran } from '../../../ui/proprietesEcran';
import { BoutonsSauvegarde } from '../../../exchange/ecrans/sauvegarde';
import { declencherTravaux } from '../../espace/travauxPeriodiques';

interface Props extends ProprietesEcran {
  signaler(message: string, erreur?: boolean): void;
}

export function BlocAffichage({ c, allerA, disponible, signaler }: Props) {
  const services = useServices();
  const [occupe, setOccupe] = useState(false);
  const telephone = c.disposition === 'telephone';
  const unite = telephone ? 'dp' : 'px';
  const a = c.affichage;
  const regler = (cle: 'hauteurChampPx' | 'espacementLibellePx', v: number) =>
    c.modifierAffichage({ ...a, [cle]: v, personnaliseParUtilisateur: true });

  const exemples = async (generer: boolean) => {
    if (occupe) return;
    setOccupe(true);
    try {
      if (generer) {
        const n = await services.genererExemples(c.compte.identifiant);
        signaler(`${n} exemples créés.`);
      } else {
        const n = await services.effacerExemples(c.compte.identifiant);
        signaler(`${n} exemples supprimés (vos fiches réelles sont préservées).`);
      }
      await c.recompter();
    } catch (e) {
      signaler(`Opération impossible : ${e instanceof Error ? e.message : String(e)}`, true);
    } finally {
      setOccupe(false);
    }
  };

  return (
    <section className="talvor-carte talvor-bloc" data-testid="bloc-affichage">
      <h2>Affichage des formulaires, sauvegardes chiffrées et mises à jour</h2>
      <div className="talvor-affichage">
        <div className="talvor-curseurs">
          <label className="talvor-curseur">
            <span>
              Hauteur ({a.hauteurChampPx} {unite})
            </span>
            <input
              type="range"
              data-testid="param-hauteur"
              min={BORNES_HAUTEUR.min}
              max={BORNES_HAUTEUR.max}
              value={a.hauteurChampPx}
              onChange={(e) => regler('hauteurChampPx', Number(e.target.value))}
            />
          </label>
          <label className="talvor-curseur">
            <span>
              Écart libellé ({a.espacementLibellePx} {unite})
            </span>
            <input
              type="range"
              data-testid="param-ecart"
              min={BORNES_ECART.min}
              max={BORNES_ECART.max}
              value={a.espacementLibellePx}
              onChange={(e) => regler('espacementLibellePx', Number(e.target.value))}
            />
          </label>
          <button type="button" className="talvor-btn" data-testid="param-affichage-defaut" onClick={() => c.modifierAffichage(affichageParDefaut(telephone))}>
            {telephone ? 'Rétablir (40 dp / 2 dp)' : 'Rétablir les valeurs par défaut'}
          </button>
        </div>
        <div className="talvor-apercu-form" aria-label="Aperçu immédiat (mémorisé pour votre compte)">
          <p className="talvor-apercu-titre">Aperçu immédiat (mémorisé pour votre compte)</p>
          <label className="talvor-champ">
            <span>Nom complet</span>
            <input readOnly tabIndex={-1} value="Marie-Claire Mbemba" />
          </label>
          <label className="talvor-champ">
            <span>Offrande collectée</span>
            <input readOnly tabIndex={-1} value="18 500" />
          </label>
        </div>
      </div>
      <div className="talvor-actions">
        {disponible('mises_a_jour') && (
          <button type="button" className="talvor-btn" onClick={() => allerA('mises_a_jour')}>
            Mises à jour & Nouveautés
          </button>
        )}
        {!c.modeCollaborateur && (
          <BoutonsSauvegarde
            utilisateur={c.compte.identifiant}
            signaler={signaler}
            apresRestauration={async () => {
              await c.recompter();
              declencherTravaux();
            }}
          />
        )}
        {c.droits.peutEcrire && (
          <button type="button" className="talvor-btn" data-testid="param-generer-exemples" disabled={occupe} onClick={() => void exemples(true)}>
            Générer des exemples
          </button>
        )}
        {c.droits.peutSupprimer && (
          <button type="button" className="talvor-btn talvor-btn-danger" data-testid="param-effacer-exemples" disabled={occupe} onClick={() => void exemples(false)}>
            Effacer les exemples
          </button>
        )}
      </div>
    </section>
  );
}
