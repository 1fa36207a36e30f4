import { type Champ, type DefinitionModule, estChampMonetaire } from '../../../core/catalogue';
import { useFenetreMesuree } from '../../crochets/useFenetre';
import { BadgeStatut } from '../communs/BadgeStatut';
import { PictoCrayon } from '../communs/Pictos';
import { texteCellule } from './cellule';
import { CaseLigne, CaseToutSelectionner, classeLigne, EnteteTriable, LigneEspace, type ProprietesTable } from './partiesTable';
import type { Fiche } from '../../../core/store/fiche';
import { useMiseEnPageTableau } from '../../../ui/miseEnPageTableau';

interface Props extends ProprietesTable {
  peutEcrire: boolean;
  onModifier(f: Fiche): void;
}

/** List of wide windows; only the rows near the viewport are rendered. */
export function TableLarge(p: Props) {
  const { config } = p;
  const champs = config.colonnes
    .slice(0, 6)
    .map((k) => config.champs.find((c) => c.cle === k))
    .filter((c): c is Champ => !!c);
  const { corps, hauteur, debut, fin } = useFenetreMesuree('large', p.fiches.length);
  const nbColonnes = champs.length + 2;
  const mep = useMiseEnPageTableau();

  return (
    <div className="talvor-module-table-cadre">
      <table className="talvor-module-table talvor-module-table-large" data-testid={`liste-${config.id}`}>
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
                  style={mep?.style({ config, champ: c })}
                  title={mep?.infobulleEntete(config)}
                  onClic={mep ? () => mep.cliquer({ config, champ: c }) : undefined}
                  onDoubleClic={mep ? () => mep.doubleCliquer({ config, champ: c }) : undefined}
                >
                  {c.libelle}
                  {trie ? (p.triSens === 'asc' ? ' [A-Z]' : ' [Z-A]') : ''}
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
                    style={mep?.style(cellule)}
                    onClick={mep ? () => mep.cliquer(cellule) : undefined}
                    onDoubleClick={mep ? () => mep.doubleCliquer(cellule) : undefined}
                    title={c.type === 'statut' ? undefined : texteCellule(c, f[c.cle], p.devise, monetaire, true) || undefined}>
                    {i === 0 && f.est_exemple === true && <span className="talvor-badge-exemple">EXEMPLE</span>}
                    {c.type === 'statut' ? <BadgeStatut statut={f[c.cle]} /> : texteCellule(c, f[c.cle], p.devise, monetaire, true)}
                  </td>
                );
              })}
              <td className="talvor-module-col-actions">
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
              </td>
            </tr>
          ))}
          <LigneEspace lignes={p.fiches.length - fin} hauteur={hauteur} colonnes={nbColonnes} />
        </tbody>
      </table>
    </div>
  );
}
