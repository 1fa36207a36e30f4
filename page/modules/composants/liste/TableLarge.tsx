import { type Champ, type DefinitionModule, estChampMonetaire } from '../../../core/catalogue';
import { useFenetreMesuree } from '../../crochets/useFenetre';
import type { Fiche, SensTri } from '../../logique/types';
import { BadgeStatut } from '../communs/BadgeStatut';
import { PictoCrayon } from '../communs/Pictos';
import { texteCellule } from './cellule';

interface Props {
  config: DefinitionModule;
  fiches: readonly Fiche[];
  devise: string;
  peutEcrire: boolean;
  triColonne: string;
  triSens: SensTri;
  selection: ReadonlySet<string>;
  toutSelectionne: boolean;
  onTri(cle: string): void;
  onCocher(id: string): void;
  onToutCocher(): void;
  onOuvrir(f: Fiche): void;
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

  return (
    <div className="talvor-module-table-cadre">
      <table className="talvor-module-table talvor-module-table-large" data-testid={`liste-${config.id}`}>
        <thead>
          <tr>
            <th className="talvor-module-col-case">
              <input type="checkbox" aria-label="Tout sélectionner" title="Tout sélectionner" checked={p.toutSelectionne} onChange={p.onToutCocher} />
            </th>
            {champs.map((c) => {
              const trie = p.triColonne === c.cle;
              return (
                <th key={c.cle} className={estChampMonetaire(c.cle, c.type) ? 'talvor-module-droite' : undefined} aria-sort={trie ? (p.triSens === 'asc' ? 'ascending' : 'descending') : undefined}>
                  <button type="button" className="talvor-module-entete-tri" onClick={() => p.onTri(c.cle)}>
                    {c.libelle}
                    {trie ? (p.triSens === 'asc' ? ' [A-Z]' : ' [Z-A]') : ''}
                  </button>
                </th>
              );
            })}
            <th className="talvor-module-col-actions">Actions</th>
          </tr>
        </thead>
        <tbody ref={corps}>
          {debut > 0 && (
            <tr aria-hidden="true" className="talvor-module-espace">
              <td colSpan={nbColonnes} style={{ height: debut * hauteur }} />
            </tr>
          )}
          {p.fiches.slice(debut, fin).map((f) => (
            <tr key={f.id} data-ligne="" className={p.selection.has(f.id) ? 'talvor-module-ligne-choisie' : undefined}>
              <td className="talvor-module-col-case">
                <input type="checkbox" aria-label={`Sélectionner ${String(f[champs[0]?.cle] ?? f.id)}`} checked={p.selection.has(f.id)} onChange={() => p.onCocher(f.id)} />
              </td>
              {champs.map((c, i) => {
                const monetaire = estChampMonetaire(c.cle, c.type);
                return (
                  <td key={c.cle} className={monetaire ? 'talvor-module-droite' : undefined} title={c.type === 'statut' ? undefined : texteCellule(c, f[c.cle], p.devise, monetaire, true) || undefined}>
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
          {fin < p.fiches.length && (
            <tr aria-hidden="true" className="talvor-module-espace">
              <td colSpan={nbColonnes} style={{ height: (p.fiches.length - fin) * hauteur }} />
            </tr>
          )}
        </tbody>
      </table>
    </div>
  );
}
