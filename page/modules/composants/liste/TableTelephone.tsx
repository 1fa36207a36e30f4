import { useMemo, useRef } from 'react';
import { type Champ, estChampMonetaire, nombreOuZero, texteRepartitionSens } from '../../../core/catalogue';
import { formaterMontant } from '../../../core/argent/montants';
import { useFenetreMesuree } from '../../crochets/useFenetre';
import { alignementTelephone, colonnesTelephone, enteteCourt } from '../../logique/colonnesTelephone';
import { BadgeStatut } from '../communs/BadgeStatut';
import { texteCellule } from './cellule';
import { colonneUneLigne, useLargeurElement, useLargeursColonnes, type ReglageColonnes } from './largeurs';
import { CaseLigne, CaseToutSelectionner, classeLigne, EnteteTriable, LigneEspace, type ProprietesTable } from './partiesTable';
import type { Fiche } from '../../../core/store/fiche';

interface Props extends ProprietesTable {
  onActions(f: Fiche): void;
}

const monetaire = (c: Champ) => estChampMonetaire(c.cle, c.type);
const CASE = 30;
const MENU = 34;
const REGLAGE: Omit<ReglageColonnes, 'devise'> = { entete: enteteCourt, taille: 13, statutCourt: true, marge: () => 10, premiereSurDeuxLignes: true };

/** Compact list of phones: three chosen columns, short headings and badges, totals when money is shown. */
export function TableTelephone(p: Props) {
  const { config } = p;
  const colonnes = useMemo(() => colonnesTelephone(config.colonnes, config.champs, monetaire), [config]);
  const avecTotaux = colonnes.some(monetaire);
  const totaux = useMemo(
    () =>
      avecTotaux
        ? colonnes.map((c) => (monetaire(c) ? Math.round(p.fiches.reduce((s, f) => s + nombreOuZero(f[c.cle]), 0) * 100) / 100 : null))
        : [],
    [avecTotaux, colonnes, p.fiches],
  );
  const repartition = useMemo(() => (avecTotaux ? texteRepartitionSens(config, p.fiches, p.devise) : undefined), [avecTotaux, config, p.fiches, p.devise]);
  const { corps, hauteur, debut, fin } = useFenetreMesuree('telephone', p.fiches.length);
  const nbColonnes = colonnes.length + 2;
  const cadre = useRef<HTMLDivElement>(null);
  const largeurCadre = useLargeurElement(cadre);
  const reglage = useMemo(() => ({ ...REGLAGE, devise: p.devise }), [p.devise]);
  // The reference may wrap but is never cut, so that two rows can always be told apart.
  const largeurs = useLargeursColonnes(colonnes, p.fichesModule, reglage, Math.max(0, largeurCadre - CASE - MENU), p.triColonne);
  const largeurTable = largeurCadre > 0 ? CASE + MENU + largeurs.reduce((s, l) => s + l, 0) : undefined;

  const classe = (c: Champ) => `talvor-module-${alignementTelephone(c, monetaire(c))}`;

  return (
    <div className="talvor-module-table-cadre talvor-module-table-cadre-tel" ref={cadre}>
      <table
        className="talvor-module-table talvor-module-table-tel"
        data-testid={`liste-${config.id}`}
        style={largeurTable ? { width: largeurTable } : undefined}
      >
        <colgroup>
          <col className="talvor-module-col-case" />
          {colonnes.map((c, i) => (
            <col key={c.cle} style={{ width: largeurTable ? largeurs[i] : `${i === 0 ? 31 : c.type === 'statut' ? 31 : 38}%` }} />
          ))}
          <col className="talvor-module-col-menu" />
        </colgroup>
        <thead>
          <tr>
            <CaseToutSelectionner p={p} />
            {colonnes.map((c) => (
              <EnteteTriable key={c.cle} p={p} champ={c} className={classe(c)} title={c.libelle}>
                {enteteCourt(c)}
              </EnteteTriable>
            ))}
            <th className="talvor-module-col-menu" aria-label="Actions" />
          </tr>
        </thead>
        <tbody ref={corps}>
          <LigneEspace lignes={debut} hauteur={hauteur} colonnes={nbColonnes} />
          {p.fiches.slice(debut, fin).map((f) => (
            <tr key={f.id} data-ligne="" className={classeLigne(p, f)}>
              <CaseLigne p={p} fiche={f} premiere={colonnes[0]} />
              {colonnes.map((c, i) => (
                <td key={c.cle} className={`${classe(c)} talvor-module-cellule-ouvrir`} onClick={() => p.onOuvrir(f)}>
                  <div className={colonneUneLigne(c, i, true) ? 'talvor-module-cellule-ligne' : 'talvor-module-cellule-deux-lignes'}>
                    {i === 0 && f.est_exemple === true && (
                      <span className="talvor-badge-exemple talvor-badge-ex" title="Exemple pré-rempli">
                        EX
                      </span>
                    )}
                    {c.type === 'statut' ? <BadgeStatut statut={f[c.cle]} court /> : texteCellule(c, f[c.cle], p.devise, monetaire(c), false)}
                  </div>
                </td>
              ))}
              <td className="talvor-module-col-menu">
                <button
                  type="button"
                  className="talvor-module-bouton-menu"
                  aria-label="Actions de la ligne"
                  aria-haspopup="dialog"
                  data-testid={`btn-actions-ligne-${config.id}`}
                  onClick={() => p.onActions(f)}
                >
                  ⋮
                </button>
              </td>
            </tr>
          ))}
          <LigneEspace lignes={p.fiches.length - fin} hauteur={hauteur} colonnes={nbColonnes} />
        </tbody>
        {avecTotaux && (
          <tfoot>
            <tr className="talvor-module-ligne-totaux" data-testid={`ligne-totaux-${config.id}`}>
              <td />
              {colonnes.map((c, i) => (
                <td key={c.cle} className={classe(c)}>
                  {i === 0 ? `Total (${p.fiches.length})` : totaux[i] !== null ? formaterMontant(totaux[i], p.devise) : ''}
                </td>
              ))}
              <td />
            </tr>
            {repartition !== undefined && (
              <tr className="talvor-module-ligne-repartition" data-testid={`ligne-repartition-${config.id}`}>
                <td colSpan={nbColonnes}>{repartition}</td>
              </tr>
            )}
          </tfoot>
        )}
      </table>
    </div>
  );
}
