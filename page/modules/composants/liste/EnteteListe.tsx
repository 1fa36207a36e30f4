import { useMemo } from 'react';
import { type DefinitionModule, MENTION_EXEMPLES_EXCLUS } from '../../../core/catalogue';
import { formaterMontant } from '../../../core/argent/montants';
import { indicateursListe, sousTitreListe } from '../../logique/indicateurs';
import type { Fiche } from '../../../core/store/fiche';
import type { ContexteListe } from '../../logique/contexteListe';
import { normaliserRecherche } from '../../logique/recherche';

/** Title, count line and indicator cards of the list. */
export function EnteteListe({
  config,
  fiches,
  contexte,
  filtrees,
  devise,
  peutEcrire,
}: {
  config: DefinitionModule;
  /** The module's list and its search and filter: the same filtered records in any order share indicators. */
  fiches: readonly Fiche[];
  contexte: Pick<ContexteListe, 'recherche' | 'filtreStatut'>;
  filtrees: readonly Fiche[];
  devise: string;
  peutEcrire: boolean;
}) {
  const { recherche, filtreStatut } = contexte;
  const { valeurs: indicateurs, sansExemples } = useMemo(
    () => indicateursListe(config, fiches, `${filtreStatut}|${normaliserRecherche(recherche)}`, filtrees),
    [config, fiches, recherche, filtreStatut, filtrees],
  );
  return (
    <>
      <header className="talvor-module-entete">
        <h1>{config.nom}</h1>
        <p className="talvor-module-sous-titre" data-testid={`compteur-${config.id}`}>
          {sousTitreListe(filtrees, peutEcrire)}
        </p>
      </header>
      {indicateurs.length > 0 && (
        <div className="talvor-module-indicateurs">
          {indicateurs.map((i) => (
            <div key={i.libelle} className="talvor-module-indicateur">
              <span className="talvor-module-indicateur-tete">
                <span className="talvor-module-indicateur-libelle">{i.libelle}</span>
                {sansExemples && (
                  <span className="talvor-module-indicateur-note" data-testid={`indicateur-exemples-exclus-${config.id}`}>
                    {MENTION_EXEMPLES_EXCLUS}
                  </span>
                )}
              </span>
              <strong className="talvor-module-indicateur-valeur">
                {i.estMontant ? formaterMontant(i.valeur, devise) : String(Math.round(i.valeur))}
              </strong>
            </div>
          ))}
        </div>
      )}
    </>
  );
}
