// A document leaving the screen: saved as a PDF through the host, or printed.
import type { TDocumentDefinitions } from 'pdfmake/interfaces';
import { enregistrerFichier, imprimerPage, partagerFichier, type ResultatOperation } from '../../hote/sorties';
import { geometrieA4 } from '../geometrie';
import { avecExtensionPdf } from '../nomsFichiers';
import { produirePdfBase64, type ReglagesProduction } from '../pdf/production';
import { preparerImpression } from '../preparation';
import type { OptionsDocument } from '../types';

export const TYPE_PDF = 'application/pdf';

export interface ResultatPdf extends ResultatOperation {
  chemin: string;
  definition: TDocumentDefinitions;
}

export interface ResultatImpression extends ResultatOperation {
  definition: TDocumentDefinitions;
}

/** Makes the PDF and hands it to the host's save; rejects when the PDF cannot be made. */
export async function enregistrerPdf(
  options: OptionsDocument,
  nomFichier: string,
  ouvrirApres = true,
  reglages: ReglagesProduction = {},
): Promise<ResultatPdf> {
  const { base64, definition } = await produirePdfBase64(options, reglages);
  const resultat = await enregistrerFichier(avecExtensionPdf(nomFichier), TYPE_PDF, base64, ouvrirApres);
  return { ...resultat, definition };
}

/** Makes the PDF and the print page in one pass and prints; rejects when the PDF cannot be made. */
export async function imprimerDocument(options: OptionsDocument, reglages: ReglagesProduction = {}): Promise<ResultatImpression> {
  const p = await preparerImpression(options, reglages);
  const resultat = await imprimerPage({
    pdfBase64: p.base64,
    htmlImprimable: p.html,
    nomTache: p.nomTache,
    orientation: p.orientation,
    margeMm: geometrieA4(p.orientation).margeCssMm,
  });
  return { ...resultat, definition: p.definition };
}

/** The PDF handed to the host's share operation (on the desktop: saved without opening). */
export async function partagerPdf(base64: string, nomFichier: string, titre: string): Promise<ResultatOperation> {
  return partagerFichier(avecExtensionPdf(nomFichier), TYPE_PDF, base64, titre);
}
