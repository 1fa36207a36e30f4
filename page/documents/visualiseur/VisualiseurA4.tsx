// The full-window A4 viewer: a document drawn as A4 sheets, with zoom, pages, orientation and the
// actions the opening screen hands in.
import { useEffect, useMemo, useRef, useState } from 'react';
import { dateEffective } from '../textes';
import { tailleFeuillePx } from '../geometrie';
import { avecChargementPdf, MESSAGE_PARTAGE_IMPOSSIBLE, STATUT_PARTAGE_PDF, statutEnregistrementPdf, statutPreparationImpression } from '../messages';
import { moteurPdfPret } from '../pdf/chargement';
import { nomPartageParDefaut } from '../nomsFichiers';
import { motOrientation } from '../preferences/orientation';
import { partagerPdf } from '../sorties/sorties';
import type { ModeOfficielTalvor, OptionsDocument, Orientation, TypeDocument } from '../types';
import { FeuilleA4 } from './FeuilleA4';
import { decouperPages, pageBornee } from './pagination';
import { useFermeture } from './useFermeture';
import { useZoom } from './useZoom';
import { pourcentageZoom } from './zoom';
import './visualiseur.css';

export interface ProprietesVisualiseur {
  options: OptionsDocument;
  typeDocument?: Exclude<TypeDocument, 'contrat'>;
  /** Switches the sheet to the publisher's official layout. */
  modeOfficielTalvor?: ModeOfficielTalvor;
  genererPdfBase64?: () => Promise<{ ok: boolean; base64: string }>;
  nomFichierPdf?: string;
  onChangerOrientation(orientation: Orientation): void;
  onImprimer(): Promise<void>;
  onTelechargerPdf(): Promise<void>;
  onOuvrirExterne?: () => Promise<void>;
  onPartager?: () => void;
  onFermer(): void;
  statutOperation?: string;
}

export function VisualiseurA4(p: ProprietesVisualiseur) {
  const options = p.options;
  const orientation: Orientation = options.orientation === 'landscape' ? 'landscape' : 'portrait';
  const taille = tailleFeuillePx(orientation);
  const pages = useMemo(() => decouperPages({ ...options, orientation }, Boolean(p.modeOfficielTalvor)), [options, orientation, p.modeOfficielTalvor]);
  const [index, setIndex] = useState(0);
  const [pleinEcran, setPleinEcran] = useState(false);
  const [menu, setMenu] = useState(false);
  const [statut, setStatut] = useState('');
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

  const agir = async (texte: string, action: () => Promise<void>) => {
    setMenu(false);
    setStatut(texte);
    try {
      await action();
    } finally {
      setStatut('');
    }
  };
  const partager = async () => {
    setMenu(false);
    if (p.onPartager) return p.onPartager();
    if (!p.genererPdfBase64) return;
    setStatut(avecChargementPdf(STATUT_PARTAGE_PDF, moteurPdfPret()));
    try {
      const pdf = await p.genererPdfBase64().catch(() => ({ ok: false, base64: '' }));
      if (!pdf.ok) {
        setStatut('');
        return agir(avecChargementPdf(statutEnregistrementPdf(orientation), moteurPdfPret()), p.onTelechargerPdf);
      }
      const r = await partagerPdf(pdf.base64, p.nomFichierPdf || nomPartageParDefaut(orientation), options.titre);
      setStatut(r.message);
    } catch {
      setStatut(MESSAGE_PARTAGE_IMPOSSIBLE);
    }
  };

  const date = dateEffective(options);
  const texteStatut = statut || p.statutOperation || '';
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
        <div className="talvor-a4-barre talvor-a4-barre-zoom" data-testid="barre-doc-zoom">
          <div role="radiogroup" aria-label="Orientation A4" className="talvor-a4-groupe">
            {(['portrait', 'landscape'] as const).map((o) => (
              <button
                key={o}
                type="button"
                role="radio"
                aria-checked={orientation === o}
                className={`talvor-btn${orientation === o ? ' talvor-btn-principal' : ''}`}
                data-testid={`orientation-apercu-${o}`}
                onClick={() => orientation !== o && p.onChangerOrientation(o)}
              >
                {motOrientation(o)}
              </button>
            ))}
          </div>
          <div className="talvor-a4-groupe">
            <button type="button" className="talvor-btn" data-testid="doc-zoom-moins" aria-label="Zoom arrière" title="Zoom arrière" onClick={zoom.moins}>
              −
            </button>
            <span data-testid="doc-zoom-pct" className="talvor-a4-pct">
              {pourcentageZoom(zoom.facteur)}
            </span>
            <button type="button" className="talvor-btn" data-testid="doc-zoom-plus" aria-label="Zoom avant" title="Zoom avant" onClick={zoom.plus}>
              +
            </button>
            <button type="button" className={`talvor-btn${zoom.mode === 'width' ? ' talvor-btn-actif' : ''}`} data-testid="doc-zoom-fit" title="Ajuster à la largeur" onClick={() => choisir('width')}>
              Largeur
            </button>
            <button type="button" className={`talvor-btn${zoom.mode === 'page' ? ' talvor-btn-actif' : ''}`} data-testid="doc-zoom-page" title="Ajuster à la page entière" onClick={() => choisir('page')}>
              Page
            </button>
            <button type="button" className="talvor-btn" data-testid="doc-plein-ecran" onClick={() => setPleinEcran((x) => !x)}>
              {pleinEcran ? 'Réduire' : 'Plein écran'}
            </button>
          </div>
          <div className="talvor-a4-groupe">
            <button type="button" className="talvor-btn" data-testid="doc-page-prec" disabled={page <= 0} onClick={() => setIndex(page - 1)}>
              Préc.
            </button>
            <span data-testid="doc-page-ind">{`Page ${page + 1} sur ${pages.length}`}</span>
            <button type="button" className="talvor-btn" data-testid="doc-page-suiv" disabled={page >= pages.length - 1} onClick={() => setIndex(page + 1)}>
              Suiv.
            </button>
          </div>
        </div>
        <div className="talvor-a4-scene" ref={scene}>
          <div className="talvor-a4-cadre" style={{ width: zoom.cadre.largeur, height: zoom.cadre.hauteur }}>
            <div style={{ transform: `scale(${zoom.facteur})`, transformOrigin: 'top left', width: taille.largeur }}>
              <FeuilleA4 ref={feuille} options={{ ...options, orientation }} page={pages[page]} numero={page + 1} total={pages.length} date={date} officiel={p.modeOfficielTalvor} />
            </div>
          </div>
        </div>
        <div className="talvor-a4-barre talvor-a4-barre-bas" data-testid="barre-doc-inferieure">
          {texteStatut && (
            <span className="talvor-a4-statut" aria-live="polite" data-testid="doc-statut">
              {texteStatut}
            </span>
          )}
          <div className="talvor-a4-groupe talvor-a4-actions">
            <button type="button" className="talvor-btn" data-testid="apercu-imprimer" onClick={() => void agir(statutPreparationImpression(orientation), p.onImprimer)}>
              Imprimer
            </button>
            <button
              type="button"
              className="talvor-btn talvor-btn-principal"
              data-testid="apercu-telecharger-pdf"
              onClick={() => void agir(avecChargementPdf(statutEnregistrementPdf(orientation), moteurPdfPret()), p.onTelechargerPdf)}
            >
              Enregistrer PDF
            </button>
            {(p.onPartager || p.genererPdfBase64) && (
              <button type="button" className="talvor-btn" data-testid="apercu-partager" onClick={() => void partager()}>
                Partager
              </button>
            )}
            {p.onOuvrirExterne && (
              <span className="talvor-a4-menu-ancre">
                <button type="button" className="talvor-btn" data-testid="doc-menu-plus-actions" aria-label="Autres options PDF" aria-expanded={menu} onClick={() => setMenu((x) => !x)}>
                  ⋯
                </button>
                {menu && (
                  <div className="talvor-a4-menu" role="menu">
                    <button
                      type="button"
                      role="menuitem"
                      className="talvor-btn"
                      data-testid="apercu-ouvrir-externe"
                      onClick={() => {
                        setMenu(false);
                        void p.onOuvrirExterne?.();
                      }}
                    >
                      Ouvrir dans lecteur externe
                    </button>
                  </div>
                )}
              </span>
            )}
          </div>
        </div>
      </div>
    </div>
  );
}
