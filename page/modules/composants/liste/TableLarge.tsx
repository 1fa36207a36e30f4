import { useCallback, useLayoutEffect, useMemo, useRef, useState } from 'react';
import { type Champ, estChampMonetaire } from '../../../core/catalogue';
import { useFenetreMesuree } from '../../crochets/useFenetre';
import { BadgeStatut } from '../communs/BadgeStatut';
import { PictoCrayon } from '../communs/Pictos';
import { texteCellule } from './cellule';
import { colonneUneLigne, mesureTexte, useBesoinsColonnes, useLargeurElement, type ReglageColonnes } from './largeurs';
import { besoinsSousPlafond, plafondPadding, repartirLargeurs } from '../../logique/largeursColonnes';
import { paddingHorizontal, stylePlafonne } from './paddingCellule';
import { CaseLigne, CaseToutSelectionner, classeLigne, EnteteTriable, LibelleTri, LigneEspace, type ProprietesTable } from './partiesTable';
import type { Fiche } from '../../../core/store/fiche';
import { useMiseEnPageTableau } from '../../../ui/miseEnPageTableau';

interface Props extends ProprietesTable {
  peutEcrire: boolean;
  onModifier(f: Fiche): void;
}

const CASE = 34;
/** Below this frame width the table's text goes one pixel smaller, so that six columns fit. */
const CADRE_ETROIT = 1000;
const enteteLarge = (c: Champ) => c.libelle;

/** Room of the actions cell: "Ouvrir" and the pencil side by side, the cell's padding around. */
function largeurActionsEstimee(peutEcrire: boolean): number {
  return Math.ceil(mesureTexte(14, 600).mesure('Ouvrir') + 18 + (peutEcrire ? 4 + 16 + 18 : 0) + 16);
}

/** List of wide windows; only the rows near the viewport are rendered. */
export function TableLarge(p: Props) {
  const { config } = p;
  const champs = useMemo(
    () =>
      config.colonnes
        .slice(0, 6)
        .map((k) => config.champs.find((c) => c.cle === k))
        .filter((c): c is Champ => !!c),
    [config],
  );
  const { corps, hauteur, debut, fin } = useFenetreMesuree('large', p.fiches.length);
  const nbColonnes = champs.length + 2;
  const mep = useMiseEnPageTableau();

  const cadre = useRef<HTMLDivElement>(null);
  const largeurCadre = useLargeurElement(cadre);
  const [actions, setActions] = useState(() => largeurActionsEstimee(p.peutEcrire));
  // The buttons' real width wins over the estimate, so the column is exactly as wide as they are.
  useLayoutEffect(() => {
    const boutons = corps.current?.querySelector<HTMLElement>('.talvor-module-actions');
    if (!boutons) return;
    const w = Math.ceil(boutons.getBoundingClientRect().width) + 16;
    if (w > 16 && w !== actions) setActions(w);
  });
  // Each column keeps the padding its table layout gives it (heading's, as the column's own).
  const marge = useCallback((c: Champ) => 2 * paddingHorizontal(mep?.style({ config, champ: c }).padding) + 2, [mep, config]);
  const taille = largeurCadre > 0 && largeurCadre < CADRE_ETROIT ? 13 : 14;
  const reglage: ReglageColonnes = useMemo(
    () => ({ entete: enteteLarge, taille, statutCourt: false, marge, premiereSurDeuxLignes: false, devise: p.devise }),
    [marge, taille, p.devise],
  );
  const besoins = useBesoinsColonnes(champs, p.fichesModule, reglage);
  const disponible = Math.max(0, largeurCadre - CASE - actions);
  const trie = champs.findIndex((c) => c.cle === p.triColonne);
  // Out of alignment mode, a frame too narrow for the columns narrows the space between them first.
  const paddings = useMemo(() => champs.map((c) => paddingHorizontal(mep?.style({ config, champ: c }).padding)), [champs, mep, config]);
  const plafond = largeurCadre > 0 && !mep?.actif(config) ? plafondPadding(besoins, paddings, disponible, trie) : null;
  const largeurs = useMemo(() => repartirLargeurs(besoinsSousPlafond(besoins, paddings, plafond), disponible, trie), [besoins, paddings, plafond, disponible, trie]);
  const largeurTable = largeurCadre > 0 ? CASE + actions + largeurs.reduce((s, l) => s + l, 0) : undefined;

  return (
    <div className="talvor-module-table-cadre" ref={cadre}>
      <table
        className="talvor-module-table talvor-module-table-large"
        data-testid={`liste-${config.id}`}
        style={largeurTable ? { width: largeurTable, fontSize: taille } : undefined}
      >
        {largeurTable !== undefined && (
          <colgroup>
            <col style={{ width: CASE }} />
            {champs.map((c, i) => (
              <col key={c.cle} style={{ width: largeurs[i] }} />
            ))}
            <col style={{ width: actions }} />
          </colgroup>
        )}
        <thead>
          <tr>
            <CaseToutSelectionner p={p} />
            {champs.map((c) => {
              const trie = p.triColonne === c.cle;
              return (
                <EnteteTriable
                  key={c.cle}
                  p={p}
                  champ={c}
                  className={[estChampMonetaire(c.cle, c.type) && !mep ? 'talvor-module-droite' : '', mep?.selectionnee({ config, champ: c }) ? 'talvor-cellule-ciblee' : ''].join(' ').trim() || undefined}
                  style={stylePlafonne(mep?.style({ config, champ: c }), plafond)}
                  title={mep?.infobulleEntete(config)}
                  onClic={mep ? () => mep.cliquer({ config, champ: c }) : undefined}
                  onDoubleClic={mep ? () => mep.doubleCliquer({ config, champ: c }) : undefined}
                >
                  <LibelleTri libelle={c.libelle} marque={trie ? (p.triSens === 'asc' ? ' [A-Z]' : ' [Z-A]') : ''} />
                </EnteteTriable>
              );
            })}
            <th className="talvor-module-col-actions">Actions</th>
          </tr>
        </thead>
        <tbody ref={corps}>
          <LigneEspace lignes={debut} hauteur={hauteur} colonnes={nbColonnes} />
          {p.fiches.slice(debut, fin).map((f, j) => (
            <tr key={f.id} data-ligne="" className={classeLigne(p, f)}>
              <CaseLigne p={p} fiche={f} premiere={champs[0]} />
              {champs.map((c, i) => {
                const monetaire = estChampMonetaire(c.cle, c.type);
                const cellule = { config, champ: c, ficheId: f.id, rang: debut + j + 1 };
                return (
                  <td
                    key={c.cle}
                    className={[monetaire && !mep ? 'talvor-module-droite' : '', mep?.selectionnee(cellule) ? 'talvor-cellule-ciblee' : ''].join(' ').trim() || undefined}
                    style={stylePlafonne(mep?.style(cellule), plafond)}
                    onClick={mep ? () => mep.cliquer(cellule) : undefined}
                    onDoubleClick={mep ? () => mep.doubleCliquer(cellule) : undefined}
                    title={c.type === 'statut' ? String(f[c.cle] ?? '').trim() || undefined : texteCellule(c, f[c.cle], p.devise, monetaire, true) || undefined}>
                    {i === 0 ? (
                      // The reference is never broken; the example badge goes above it when room lacks.
                      <div className="talvor-module-cellule-deux-lignes">
                        {f.est_exemple === true && <span className="talvor-badge-exemple">EXEMPLE</span>}
                        <span className="talvor-module-reference">{texteCellule(c, f[c.cle], p.devise, monetaire, true)}</span>
                      </div>
                    ) : (
                      <div className={colonneUneLigne(c, i, false) ? 'talvor-module-cellule-ligne' : 'talvor-module-cellule-deux-lignes'}>
                        {c.type === 'statut' ? <BadgeStatut statut={f[c.cle]} /> : texteCellule(c, f[c.cle], p.devise, monetaire, true)}
                      </div>
                    )}
                  </td>
                );
              })}
              <td className="talvor-module-col-actions">
                <span className="talvor-module-actions">
                  <button type="button" className="talvor-btn talvor-btn-petit" onClick={() => p.onOuvrir(f)}>
                    Ouvrir
                  </button>
                  {p.peutEcrire && (
                    <button
                      type="button"
                      className="talvor-btn talvor-btn-petit"
                      aria-label="Modifier"
                      title="Modifier"
                      data-testid={`modifier-ligne-${config.id}`}
                      onClick={() => p.onModifier(f)}
                    >
                      <PictoCrayon />
                    </button>
                  )}
                </span>
              </td>
            </tr>
          ))}
          <LigneEspace lignes={p.fiches.length - fin} hauteur={hauteur} colonnes={nbColonnes} />
        </tbody>
      </table>
    </div>
  );
}
