// The full-window A4 viewer: a document drawn as A4 sheets, with zoom, pages, orientation and the
// actions the opening screen hands in.
import { orientationDepuis } from '../../core/orientation';
import { useEffect, useMemo, useRef, useState } from 'react';
import { dateEffective } from '../textes';
import { tailleFeuillePx } from '../geometrie';
import type { ModeOfficielTalvor, OptionsDocument, Orientation, TypeDocument } from '../types';
import { BarreActions } from './BarreActions';
import { BarreZoom } from './BarreZoom';
import { FeuilleA4 } from './FeuilleA4';
import { decouperPages, pageBornee } from './pagination';
import { useActionsVisualiseur, type SortiesVisualiseur } from './useActionsVisualiseur';
import { useFermeture } from './useFermeture';
import { useZoom } from './useZoom';
import './visualiseur.css';

export interface ProprietesVisualiseur extends SortiesVisualiseur {
  options: OptionsDocument;
  typeDocument?: Exclude<TypeDocument, 'contrat'>;
  /** Switches the sheet to the publisher's official layout. */
  modeOfficielTalvor?: ModeOfficielTalvor;
  onChangerOrientation(orientation: Orientation): void;
  onOuvrirExterne?: () => Promise<void>;
  onFermer(): void;
  statutOperation?: string;
}

export function VisualiseurA4(p: ProprietesVisualiseur) {
  const options = p.options;
  const orientation: Orientation = orientationDepuis(options.orientation);
  const taille = tailleFeuillePx(orientation);
  const pages = useMemo(() => decouperPages({ ...options, orientation }, Boolean(p.modeOfficielTalvor)), [options, orientation, p.modeOfficielTalvor]);
  const [index, setIndex] = useState(0);
  const [pleinEcran, setPleinEcran] = useState(false);
  const [menu, setMenu] = useState(false);
  const scene = useRef<HTMLDivElement>(null);
  const feuille = useRef<HTMLDivElement>(null);
  const page = pageBornee(index, pages.length);
  const zoom = useZoom(scene, feuille, taille.largeur, taille.hauteur, `${page}|${pleinEcran}|${pages.length}|${orientation}|${options.titre}`);
  const { choisir } = zoom;

  // A new orientation or title starts again at page 1, fitted to the width.
  useEffect(() => {
    setIndex(0);
    choisir('width');
  }, [orientation, options.titre, choisir]);

  useFermeture(menu, () => setMenu(false), p.onFermer);
  const actions = useActionsVisualiseur(p, orientation, options.titre, () => setMenu(false));

  return (
    <div className="talvor-a4-fond">
      <div
        className={`talvor-a4-dialogue${pleinEcran ? ' talvor-a4-plein' : ''}`}
        role="dialog"
        aria-modal="true"
        aria-label={`Visualiseur PDF A4 : ${options.titre}`}
        data-testid="visualiseur-a4-interne"
        data-pdf-source="a4-proportionnel"
      >
        <div className="talvor-a4-barre" data-testid="barre-doc-superieure">
          <button type="button" className="talvor-btn" data-testid="doc-btn-retour" aria-label="Retour à l'écran précédent" onClick={p.onFermer}>
            ‹ Retour
          </button>
          <span className="talvor-a4-barre-titre">{options.titre}</span>
          <button type="button" className="talvor-btn" data-testid="fermer-apercu" aria-label="Fermer le visualiseur documentaire" onClick={p.onFermer}>
            Fermer
          </button>
        </div>
        <BarreZoom
          orientation={orientation}
          onChangerOrientation={p.onChangerOrientation}
          zoom={zoom}
          pleinEcran={pleinEcran}
          basculerPleinEcran={() => setPleinEcran((x) => !x)}
          page={page}
          total={pages.length}
          allerPage={setIndex}
        />
        <div className="talvor-a4-scene" ref={scene}>
          <div className="talvor-a4-cadre" style={{ width: zoom.cadre.largeur, height: zoom.cadre.hauteur }}>
            <div style={{ transform: `scale(${zoom.facteur})`, transformOrigin: 'top left', width: taille.largeur }}>
              <FeuilleA4 ref={feuille} options={{ ...options, orientation }} page={pages[page]} numero={page + 1} total={pages.length} date={dateEffective(options)} officiel={p.modeOfficielTalvor} />
            </div>
          </div>
        </div>
        <BarreActions
          statut={actions.statut || p.statutOperation || ''}
          imprimer={() => void actions.imprimer()}
          enregistrer={() => void actions.enregistrer()}
          partager={actions.peutPartager ? () => void actions.partager() : undefined}
          ouvrirExterne={
            p.onOuvrirExterne
              ? () => {
                  setMenu(false);
                  void p.onOuvrirExterne?.();
                }
              : undefined
          }
          menu={menu}
          basculerMenu={() => setMenu((x) => !x)}
        />
      </div>
    </div>
  );
}
