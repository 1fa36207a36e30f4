// PDF bytes of a document: fonts and library loaded on demand, images made embeddable, definition
// built, bytes returned as Base64.
import type { TDocumentDefinitions } from 'pdfmake/interfaces';
import type { OptionsDocument } from '../types';
import { chargerMoteurPdf } from './chargement';
import { definitionPdf } from './definition';
import { structurePourPdf, type ConvertisseurPng } from './images';
import type { MoteurPdf } from './moteur';

export interface PdfProduit {
  ok: true;
  base64: string;
  definition: TDocumentDefinitions;
}

export interface ReglagesProduction {
  charger?: () => Promise<MoteurPdf>;
  convertirImage?: ConvertisseurPng;
  maintenant?: Date;
}

/** Rejects when the library cannot be loaded or the document cannot be made. */
export async function produirePdfBase64(options: OptionsDocument, reglages: ReglagesProduction = {}): Promise<PdfProduit> {
  const moteur = await (reglages.charger ?? chargerMoteurPdf)();
  const structure = await structurePourPdf(options.structure, reglages.convertirImage);
  const definition = definitionPdf({ ...options, structure }, { police: moteur.famille, maintenant: reglages.maintenant });
  const base64 = await moteur.base64(definition);
  return { ok: true, base64, definition };
}
