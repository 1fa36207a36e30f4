import { useEffect, useMemo } from 'react';
import type { DefinitionModule } from '../../../core/catalogue';
import type { ContexteOutilsListe } from '../../../ui/emplacements';
import { useEmplacements } from '../../crochets/useEmplacements';
import { useMiseEnPageTableau } from '../../../ui/miseEnPageTableau';
import type { ContexteListe } from '../../logique/contexteListe';
import { useListeAffichee } from '../../crochets/useListeAffichee';
import type { Fiche } from '../../../core/store/fiche';
import { BarreListe } from './BarreListe';
import { EnteteListe } from './EnteteListe';
import type { ProprietesTable } from './partiesTable';
import { TableLarge } from './TableLarge';
import { TableTelephone } from './TableTelephone';

export interface ProprietesVueListe {
  config: DefinitionModule;
  devise: string;
  peutEcrire: boolean;
  peutSupprimer: boolean;
  telephone: boolean;
  fiches: readonly Fiche[];
  chargement: boolean;
  contexte: ContexteListe;
  onContexte(c: Partial<ContexteListe>): void;
  selection: ReadonlySet<string>;
  onSelection(ids: ReadonlySet<string>): void;
  tiroirOutils: boolean;
  onTiroirOutils(ouvert: boolean): void;
  contexteOutils: Omit<ContexteOutilsListe, 'fiches' | 'telephone' | 'fermerTiroir'>;
  onAjouter(): void;
  onOuvrir(f: Fiche): void;
  onModifier(f: Fiche): void;
  onActionsLigne(f: Fiche): void;
  /** Deletes these ids: the selected records that are listed. */
  onSupprimerSelection(ids: string[]): void;
}

export function VueListe(p: ProprietesVueListe) {
  const emplacementsModule = useEmplacements();
  const miseEnPage = useMiseEnPageTableau();
  const { config, contexte: c } = p;
  const filtrees = useListeAffichee(config, p.fiches, c);
  const toutSelectionne = filtrees.length > 0 && filtrees.every((f) => p.selection.has(f.id));
  // The selection and its actions cover the listed records only, in the order shown.
  const selectionnees = useMemo(() => (p.selection.size > 0 ? filtrees.filter((f) => p.selection.has(f.id)) : []), [filtrees, p.selection]);
  const n = selectionnees.length;

  // A search or a filter that hides selected rows drops them: they do not come back selected later.
  const { selection, onSelection } = p;
  useEffect(() => {
    if (!p.chargement && selection.size > n) onSelection(new Set(selectionnees.map((f) => f.id)));
  }, [p.chargement, selection, selectionnees, n, onSelection]);

  const cocher = (id: string) => {
    const s = new Set(p.selection);
    if (s.has(id)) s.delete(id);
    else s.add(id);
    p.onSelection(s);
  };
  const toutCocher = () => p.onSelection(toutSelectionne ? new Set() : new Set(filtrees.map((f) => f.id)));
  const trier = (cle: string) =>
    p.onContexte(c.triColonne === cle ? { triSens: c.triSens === 'asc' ? 'desc' : 'asc' } : { triColonne: cle, triSens: 'asc' });
  const table: ProprietesTable = {
    config,
    fiches: filtrees,
    fichesModule: p.fiches,
    devise: p.devise,
    triColonne: c.triColonne,
    triSens: c.triSens,
    selection: p.selection,
    toutSelectionne,
    onTri: trier,
    onCocher: cocher,
    onToutCocher: toutCocher,
    onOuvrir: p.onOuvrir,
  };

  const ctxOutils: ContexteOutilsListe = {
    ...p.contexteOutils,
    fiches: filtrees,
    telephone: p.telephone,
    fermerTiroir: () => p.onTiroirOutils(false),
  };
  const outils = emplacementsModule.outilsListe;

  return (
    <>
      <EnteteListe config={config} fiches={p.fiches} contexte={c} filtrees={filtrees} devise={p.devise} peutEcrire={p.peutEcrire} />

      {outils.length > 0 &&
        (p.telephone ? (
          <div className="talvor-module-outils-tel">
            <button
              type="button"
              className="talvor-btn"
              data-testid="btn-outils-mobile"
              aria-expanded={p.tiroirOutils}
              onClick={() => p.onTiroirOutils(!p.tiroirOutils)}
            >
              Outils {p.tiroirOutils ? '▴' : '▾'}
            </button>
            {emplacementsModule.pdfTelephone.map((Outil, i) => (
              <Outil key={i} {...ctxOutils} />
            ))}
            {p.tiroirOutils && (
              <div className="talvor-module-tiroir-outils">
                {outils.map((Outil, i) => (
                  <Outil key={i} {...ctxOutils} />
                ))}
              </div>
            )}
          </div>
        ) : (
          <div className="talvor-module-outils">
            {outils.map((Outil, i) => (
              <Outil key={i} {...ctxOutils} />
            ))}
          </div>
        ))}

      <BarreListe
        config={config}
        recherche={c.recherche}
        filtreStatut={c.filtreStatut}
        peutEcrire={p.peutEcrire}
        onRecherche={(recherche) => p.onContexte({ recherche })}
        onFiltre={(filtreStatut) => p.onContexte({ filtreStatut })}
        onAjouter={p.onAjouter}
      />

      {n > 0 && (
        <div className="talvor-module-selection">
          {p.peutSupprimer && (
            <button type="button" className="talvor-btn talvor-btn-danger" onClick={() => p.onSupprimerSelection(selectionnees.map((f) => f.id))}>
              Supprimer ({n})
            </button>
          )}
          {emplacementsModule.actionsSelection.map((Action, i) => (
            <Action key={i} {...p.contexteOutils} fiches={selectionnees} />
          ))}
        </div>
      )}

      {emplacementsModule.barresTableau.map((Barre, i) => (
        <Barre key={i} {...ctxOutils} />
      ))}

      {p.chargement ? (
        <p className="talvor-module-vide">Chargement des données locales...</p>
      ) : p.fiches.length === 0 ? (
        <div className="talvor-module-vide">
          <p>Aucun élément enregistré dans {config.nom}.</p>
          {p.peutEcrire && (
            <button type="button" className="talvor-btn talvor-btn-principal" onClick={p.onAjouter}>
              Créer le premier élément
            </button>
          )}
        </div>
      ) : filtrees.length === 0 ? (
        <div className="talvor-module-vide">
          <p>Aucun résultat ne correspond à votre recherche ou à vos filtres.</p>
          <button type="button" className="talvor-btn" onClick={() => p.onContexte({ recherche: '', filtreStatut: 'TOUS' })}>
            Effacer les filtres
          </button>
        </div>
      ) : p.telephone && !miseEnPage?.actif(config) ? (
        <TableTelephone {...table} onActions={p.onActionsLigne} />
      ) : (
        <TableLarge {...table} peutEcrire={p.peutEcrire} onModifier={p.onModifier} />
      )}
    </>
  );
}
