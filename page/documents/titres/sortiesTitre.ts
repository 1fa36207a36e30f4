// A certificate or the diploma leaving the screen: its PDF saved through the host, or printed with its
// own print page.
import type { TDocumentDefinitions } from 'pdfmake/interfaces';
import { enregistrerFichier, imprimerPage } from '../../hote/sorties';
import type { TitreImprimable } from '../../ui/documentsFormation';
import { chargerMoteurPdf } from '../pdf/chargement';
import type { MoteurPdf } from '../pdf/moteur';
import { TYPE_PDF } from '../sorties/sorties';
import { definitionTitrePdf } from './definitionTitre';
import { MARGE_TITRE_MM, pageImpressionTitre } from './pageTitre';

export interface TitrePdf {
  base64: string;
  definition: TDocumentDefinitions;
}

/** Rejects when the PDF library cannot be loaded or the PDF cannot be made. */
export async function produireTitrePdf(t: TitreImprimable, charger: () => Promise<MoteurPdf> = chargerMoteurPdf): Promise<TitrePdf> {
  const moteur = await charger();
  const definition = definitionTitrePdf(t, { police: moteur.famille });
  return { base64: await moteur.base64(definition), definition };
}

export interface ResultatTitrePdf {
  ok: boolean;
  chemin: string;
  message: string;
  definition: TDocumentDefinitions;
}

/** Saves the title's PDF under its own name ("Certificat-TALVOR-<référence>.pdf"), opened afterwards by default. */
export async function enregistrerTitrePdf(
  t: TitreImprimable,
  ouvrirExterne = true,
  charger: () => Promise<MoteurPdf> = chargerMoteurPdf,
): Promise<ResultatTitrePdf> {
  const { base64, definition } = await produireTitrePdf(t, charger);
  const r = await enregistrerFichier(t.nomFichier, TYPE_PDF, base64, ouvrirExterne);
  return { ok: r.ok, chemin: r.chemin, message: r.message, definition };
}

export interface ResultatTitreImpression {
  ok: boolean;
  message: string;
  definition: TDocumentDefinitions;
}

/** Hands the PDF and the title's print page to the page's print, with the title as job name. */
export async function imprimerTitre(t: TitreImprimable, charger: () => Promise<MoteurPdf> = chargerMoteurPdf): Promise<ResultatTitreImpression> {
  const { base64, definition } = await produireTitrePdf(t, charger);
  const r = await imprimerPage({
    pdfBase64: base64,
    htmlImprimable: pageImpressionTitre(t),
    nomTache: t.textes.titre,
    orientation: t.orientation,
    margeMm: MARGE_TITRE_MM,
  });
  return { ok: r.ok, message: r.message, definition };
}
