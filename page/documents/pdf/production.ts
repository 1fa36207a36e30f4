// PDF bytes of a document: fonts and library loaded on demand, images made embeddable, definition
// built, bytes returned as Base64.
import type { TDocumentDefinitions } from 'pdfmake/interfaces';
import type { OptionsDocument } from '../types';
import { chargerMoteurPdf } from './chargement';
import { definitionPdf } from './definition';
import { structurePourPdf, type ConvertisseurPng } from './images';
import type { MoteurPdf } from './moteur';
import { DemarragePdfRefuse, pdfDansUnTravailleur, travailleurPdfPossible } from './travailleurPdf';

export interface PdfProduit {
  ok: true;
  base64: string;
  definition: TDocumentDefinitions;
}

export interface ReglagesProduction {
  charger?: () => Promise<MoteurPdf>;
  convertirImage?: ConvertisseurPng;
  maintenant?: Date;
  /** Stops a PDF made in a worker: the promise then rejects with `PdfAnnule`. */
  signal?: AbortSignal;
}

/** From this many table rows on, the PDF is made in a worker. */
export const LIGNES_PDF_HORS_PAGE = 200;

/** Rejects when the library cannot be loaded or the document cannot be made. */
export async function produirePdfBase64(options: OptionsDocument, reglages: ReglagesProduction = {}): Promise<PdfProduit> {
  if (!reglages.charger && (options.lignes?.length ?? 0) >= LIGNES_PDF_HORS_PAGE && travailleurPdfPossible()) {
    const structure = await structurePourPdf(options.structure, reglages.convertirImage);
    const maintenant = reglages.maintenant ?? new Date();
    try {
      const { base64, famille } = await pdfDansUnTravailleur({ options: { ...options, structure }, maintenantMs: maintenant.getTime() }, reglages.signal);
      return { ok: true, base64, definition: definitionPdf({ ...options, structure }, { police: famille, maintenant }) };
    } catch (e) {
      if (!(e instanceof DemarragePdfRefuse)) throw e;
    }
  }
  const moteur = await (reglages.charger ?? chargerMoteurPdf)();
  const structure = await structurePourPdf(options.structure, reglages.convertirImage);
  const definition = definitionPdf({ ...options, structure }, { police: moteur.famille, maintenant: reglages.maintenant });
  const base64 = await moteur.base64(definition);
  return { ok: true, base64, definition };
}
