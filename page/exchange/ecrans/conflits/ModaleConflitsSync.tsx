// The dialog that settles version conflicts one at a time: both versions field by field, and the
// user keeps one. Fed by the conflict queue; the owning screen decides what each choice does.
import { useState } from 'react';
import type { ChoixConflit, ConflitSync } from '../../../core/store';
import { Dialogue } from '../../../ui/Dialogue';
import { Icone } from '../../../ui/Icone';
import {
  badgeSource,
  enTetesComparaison,
  ligneFiche,
  ligneModule,
  lignesComparaison,
  TEXTE_EXPLICATION_CONFLIT,
  titreConflits,
} from '../../conflits/comparaison';
import './conflits.css';

interface Props {
  file: readonly ConflitSync[];
  /** Applies the choice for the first conflict; the queue moves on only once it succeeded. */
  resoudre(conflit: ConflitSync, choix: ChoixConflit): Promise<void>;
  reporter(): void;
}

export function ModaleConflitsSync({ file, resoudre, reporter }: Props) {
  const [occupe, setOccupe] = useState(false);
  const c = file[0];
  if (!c) return null;
  const [champ, local, distant] = enTetesComparaison(c);

  const choisir = async (choix: ChoixConflit) => {
    setOccupe(true);
    try {
      await resoudre(c, choix);
    } catch {
      // The conflict stays first; the owning screen has said what went wrong.
    } finally {
      setOccupe(false);
    }
  };

  return (
    <Dialogue
      titre={titreConflits(file.length)}
      nomAccessible="Résolution de conflit de synchronisation"
      testId="modal-conflits-sync"
      classe="talvor-modale-conflits"
      onFermer={() => !occupe && reporter()}
      pied={
        <>
          <button type="button" className="talvor-btn" data-testid="conflit-prendre-distant" disabled={occupe} onClick={() => void choisir('distant')}>
            <Icone nom="importer" taille={18} />
            Prendre la version distante
          </button>
          <button type="button" className="talvor-btn talvor-btn-principal" data-testid="conflit-garder-local" disabled={occupe} onClick={() => void choisir('local')} data-focus-initial>
            <Icone nom="check" taille={18} className="talvor-icone-inverse" />
            Garder ma version locale
          </button>
        </>
      }
    >
      <div className="talvor-conflit-entete">
        <span>
          {ligneModule(c)} · {ligneFiche(c)} ·{' '}
          <span className="talvor-badge talvor-badge-conflit" data-testid="badge-source-conflit">
            {badgeSource(c)}
          </span>
        </span>
        <button type="button" className="talvor-btn talvor-btn-petit" disabled={occupe} onClick={reporter}>
          <Icone nom="fermer" taille={16} />
          Reporter
        </button>
      </div>
      <p>{TEXTE_EXPLICATION_CONFLIT}</p>
      <div className="talvor-table-cadre">
        <table className="talvor-table" data-testid="table-conflit">
          <thead>
            <tr>
              <th scope="col">{champ}</th>
              <th scope="col">{local}</th>
              <th scope="col">{distant}</th>
            </tr>
          </thead>
          <tbody>
            {lignesComparaison(c).map((l) => (
              <tr key={l.cle} className={l.differe ? 'talvor-conflit-differe' : undefined}>
                <th scope="row">{l.libelle}</th>
                <td>{l.local}</td>
                <td>{l.distant}</td>
              </tr>
            ))}
          </tbody>
        </table>
      </div>
    </Dialogue>
  );
}
