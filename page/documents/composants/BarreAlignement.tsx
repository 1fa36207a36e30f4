// Tool bar of the alignment mode: target, scope, horizontal, vertical, spacing and reset.
import type { DefinitionModule } from '../../core/catalogue';
import { alignementEffectif } from '../preferences/alignement';
import { ALIGNEMENT_BARRE_NOM, ALIGNEMENT_GROUPES as G, ALIGNEMENT_SANS_CIBLE, cibleEntete, cibleLigne } from '../preferences/textes';
import type { AlignementCellule, AlignementPartiel } from '../types';
import type { ControleAlignement } from '../module/useAlignementModule';

const H = ['left', 'center', 'right'] as const;
const V = ['top', 'middle', 'bottom'] as const;
const PAD = ['compact', 'normal', 'confort'] as const;

function Bouton({ id, actif, desactive, texte, onClick }: { id: string; actif: boolean; desactive?: boolean; texte: string; onClick(): void }) {
  return (
    <button type="button" className={`talvor-btn talvor-btn-petit${actif ? ' talvor-btn-principal' : ''}`} aria-pressed={actif} data-testid={id} disabled={desactive} onClick={onClick}>
      {texte}
    </button>
  );
}

export function BarreAlignement({ config, controle }: { config: DefinitionModule; controle: ControleAlignement }) {
  const e = controle.etat(config);
  if (!e.actif) return null;
  const cible = e.cible;
  const champ = cible ? config.champs.find((c) => c.cle === cible.cle) : undefined;
  const libelle = champ?.libelle ?? cible?.cle ?? '';
  const actuel: AlignementCellule = cible
    ? alignementEffectif(e.preferences, cible.ligne, cible.cle, champ?.type ?? '')
    : { h: 'left', v: 'middle', pad: e.preferences.densiteGlobale };
  const appliquer = (p: AlignementPartiel) => controle.appliquer(config, p);
  return (
    <div role="toolbar" aria-label={ALIGNEMENT_BARRE_NOM} data-testid="barre-alignement-cellules" className="talvor-carte talvor-barre-alignement">
      <strong data-testid="align-cible-label">{!cible ? ALIGNEMENT_SANS_CIBLE : cible.rang === 0 ? cibleEntete(libelle) : cibleLigne(cible.rang, libelle)}</strong>
      <span className="talvor-barre-alignement-groupe">
        {G.portee.titre}
        <Bouton id="align-portee-cellule" actif={cible?.portee === 'cellule'} desactive={!cible} texte={G.portee.cellule} onClick={() => controle.choisirPortee(config, 'cellule')} />
        <Bouton id="align-portee-colonne" actif={cible?.portee === 'colonne'} desactive={!cible} texte={G.portee.colonne} onClick={() => controle.choisirPortee(config, 'colonne')} />
      </span>
      <span className="talvor-barre-alignement-groupe">
        {G.h.titre}
        {H.map((h) => (
          <Bouton key={h} id={`align-h-${h}`} actif={actuel.h === h} desactive={!cible} texte={G.h[h]} onClick={() => appliquer({ h })} />
        ))}
      </span>
      <span className="talvor-barre-alignement-groupe">
        {G.v.titre}
        {V.map((v) => (
          <Bouton key={v} id={`align-v-${v}`} actif={actuel.v === v} desactive={!cible} texte={G.v[v]} onClick={() => appliquer({ v })} />
        ))}
      </span>
      <span className="talvor-barre-alignement-groupe">
        {G.pad.titre}
        {PAD.map((pad) => (
          <Bouton key={pad} id={`align-pad-${pad}`} actif={actuel.pad === pad} texte={G.pad[pad]} onClick={() => appliquer({ pad })} />
        ))}
      </span>
      <button type="button" className="talvor-btn talvor-btn-petit" data-testid="align-reset" onClick={() => controle.reinitialiser(config)}>
        {G.reinitialiser}
      </button>
    </div>
  );
}
