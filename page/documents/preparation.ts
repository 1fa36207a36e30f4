// Everything a print request needs, made in one pass: the PDF (for hosts that print PDF files) and
// the print page, whose closing line takes the PDF's page count.
import type { TDocumentDefinitions } from 'pdfmake/interfaces';
import { pageImpression } from './impression/pageImpression';
import { nombrePagesPdf } from './pdf/pages';
import { produirePdfBase64, type ReglagesProduction } from './pdf/production';
import type { OptionsDocument, Orientation } from './types';
import { orientationDepuis } from '../core/orientation';

export interface ImpressionPreparee {
  base64: string;
  html: string;
  /** Print-job name. */
  nomTache: string;
  orientation: Orientation;
  definition: TDocumentDefinitions;
}

/** Rejects when the PDF cannot be made; the caller reports "Erreur impression : …". */
export async function preparerImpression(
  options: OptionsDocument,
  reglages: ReglagesProduction = {},
): Promise<ImpressionPreparee> {
  const orientation: Orientation = orientationDepuis(options.orientation);
  const document = { ...options, orientation };
  const { base64, definition } = await produirePdfBase64(document, reglages);
  const html = pageImpression(document, { nombrePages: nombrePagesPdf(base64), maintenant: reglages.maintenant });
  return { base64, html, nomTache: document.titre, orientation, definition };
}
