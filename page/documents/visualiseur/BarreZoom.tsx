// The viewer's second bar: orientation, zoom and page steps.
import { ORIENTATIONS } from '../../core/orientation';
import { motOrientation } from '../preferences/orientation';
import type { Orientation } from '../types';
import type { ModeZoom } from './zoom';
import { pourcentageZoom } from './zoom';

interface Props {
  orientation: Orientation;
  onChangerOrientation(orientation: Orientation): void;
  zoom: { facteur: number; mode: ModeZoom; plus(): void; moins(): void; choisir(mode: ModeZoom): void };
  pleinEcran: boolean;
  basculerPleinEcran(): void;
  page: number;
  total: number;
  allerPage(index: number): void;
}

export function BarreZoom({ orientation, onChangerOrientation, zoom, pleinEcran, basculerPleinEcran, page, total, allerPage }: Props) {
  return (
    <div className="talvor-a4-barre talvor-a4-barre-zoom" data-testid="barre-doc-zoom">
      <div role="radiogroup" aria-label="Orientation A4" className="talvor-a4-groupe">
        {ORIENTATIONS.map((o) => (
          <button
            key={o}
            type="button"
            role="radio"
            aria-checked={orientation === o}
            className={`talvor-btn${orientation === o ? ' talvor-btn-principal' : ''}`}
            data-testid={`orientation-apercu-${o}`}
            onClick={() => orientation !== o && onChangerOrientation(o)}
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
        <button type="button" className={`talvor-btn${zoom.mode === 'width' ? ' talvor-btn-actif' : ''}`} data-testid="doc-zoom-fit" title="Ajuster à la largeur" onClick={() => zoom.choisir('width')}>
          Largeur
        </button>
        <button type="button" className={`talvor-btn${zoom.mode === 'page' ? ' talvor-btn-actif' : ''}`} data-testid="doc-zoom-page" title="Ajuster à la page entière" onClick={() => zoom.choisir('page')}>
          Page
        </button>
        <button type="button" className="talvor-btn" data-testid="doc-plein-ecran" onClick={basculerPleinEcran}>
          {pleinEcran ? 'Réduire' : 'Plein écran'}
        </button>
      </div>
      <div className="talvor-a4-groupe">
        <button type="button" className="talvor-btn" data-testid="doc-page-prec" disabled={page <= 0} onClick={() => allerPage(page - 1)}>
          Préc.
        </button>
        <span data-testid="doc-page-ind">{`Page ${page + 1} sur ${total}`}</span>
        <button type="button" className="talvor-btn" data-testid="doc-page-suiv" disabled={page >= total - 1} onClick={() => allerPage(page + 1)}>
          Suiv.
        </button>
      </div>
    </div>
  );
}
