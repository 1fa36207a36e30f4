// The PDF of a certificate or of the diploma, in the publisher's official layout: one A4 page with the
// publisher's band, header, title, learner, body, summary table and signature block.
import type { Content, TDocumentDefinitions } from 'pdfmake/interfaces';
import type { TitreImprimable } from '../../ui/documentsFormation';
import { ARDOISE, ARDOISE_FONCE, BLEU, ENCRE, FOND_CLAIR, GRIS_PIED, GRIS_TRAIT, OR } from '../pdf/couleurs';
import { POLICE_PAR_DEFAUT } from '../pdf/definition';
import { SVG_CACHET_EDITEUR, SVG_LOGO_EDITEUR, SVG_SIGNATURE_EDITEUR } from './visuelsEditeur';
import { orientationDepuis } from '../../core/orientation';

/** Width between the margins, in points. */
export const largeurUtileTitre = (orientation: TitreImprimable['orientation']): number => (orientation === 'landscape' ? 770 : 523);

const MARGES: [number, number, number, number] = [36, 32, 36, 40];

function bande(w: number): Content {
  const bleu = Math.round(w * 0.74);
  return {
    canvas: [
      { type: 'rect', x: 0, y: 0, w: bleu, h: 8, color: BLEU },
      { type: 'rect', x: bleu, y: 0, w: w - bleu, h: 8, color: OR },
    ],
    margin: [0, 0, 0, 14],
  };
}

function entete(t: TitreImprimable): Content {
  const x = t.textes;
  return {
    columns: [
      {
        width: '*',
        stack: [
          { text: x.marque, bold: true, fontSize: 16, color: BLEU },
          { text: x.slogan, italics: true, fontSize: 8.5, color: ARDOISE },
          { text: x.ligneContact, fontSize: 8.5, color: ARDOISE_FONCE, margin: [0, 3, 0, 0] },
        ],
      },
      { width: 130, stack: [{ svg: SVG_LOGO_EDITEUR, fit: [120, 60], alignment: 'center' }] },
      {
        width: '*',
        alignment: 'right',
        stack: [
          { text: x.reference, bold: true, fontSize: 9 },
          { text: x.reussite, fontSize: 8.5, color: ARDOISE_FONCE },
          { text: x.delivrance, fontSize: 8.5, color: ARDOISE_FONCE },
        ],
      },
    ],
    margin: [0, 0, 0, 12],
  };
}

function doubleFilet(w: number): Content {
  return {
    canvas: [
      { type: 'line', x1: 0, y1: 0, x2: w, y2: 0, lineWidth: 1.8, lineColor: BLEU },
      { type: 'line', x1: 0, y1: 3, x2: w, y2: 3, lineWidth: 0.9, lineColor: OR },
    ],
    margin: [0, 0, 0, 20],
  };
}

function tableau(t: TitreImprimable, marge: [number, number, number, number]): Content {
  return {
    table: {
      widths: ['*', '*'],
      body: t.lignes.map(([libelle, valeur]) => [
        { text: libelle, bold: true, fillColor: FOND_CLAIR },
        { text: valeur },
      ]),
    },
    layout: {
      hLineWidth: () => 0.75,
      vLineWidth: () => 0.75,
      hLineColor: () => GRIS_TRAIT,
      vLineColor: () => GRIS_TRAIT,
      paddingLeft: () => 8,
      paddingRight: () => 8,
      paddingTop: () => 6,
      paddingBottom: () => 6,
    },
    margin: marge,
  };
}

/** The signature block, kept whole; its free left column holds the summary table in landscape, where
 *  the page is too short to stack both. */
function signature(t: TitreImprimable, aGauche: Content): Content {
  const x = t.textes;
  return {
    unbreakable: true,
    columns: [
      { width: '*', stack: [aGauche] },
      {
        width: 270,
        alignment: 'center',
        stack: [
          { text: x.faitA, fontSize: 9, color: ARDOISE, margin: [0, 0, 0, 4] },
          { text: x.pourEditeur, bold: true, fontSize: 8.5, color: BLEU },
          { text: x.fonctionSignataire, bold: true, fontSize: 12, color: ENCRE, margin: [0, 2, 0, 8] },
          {
            columns: [
              { width: '*', text: '' },
              { width: 'auto', stack: [{ svg: SVG_SIGNATURE_EDITEUR, fit: [118, 76] }] },
              { width: 'auto', stack: [{ svg: SVG_CACHET_EDITEUR, fit: [94, 94] }] },
              { width: '*', text: '' },
            ],
            columnGap: 10,
            margin: [0, 0, 0, 8],
          },
          { canvas: [{ type: 'line', x1: 20, y1: 0, x2: 250, y2: 0, lineWidth: 1.2, lineColor: OR }], margin: [0, 0, 0, 6] },
          { text: x.nomSignataire, bold: true, fontSize: 11.5, color: BLEU },
        ],
      },
    ],
  };
}

export interface ReglagesTitre {
  /** Font family registered with the PDF library. */
  police?: string;
}

export function definitionTitrePdf(t: TitreImprimable, reglages: ReglagesTitre = {}): TDocumentDefinitions {
  const orientation = orientationDepuis(t.orientation);
  const w = largeurUtileTitre(orientation);
  const x = t.textes;
  return {
    pageSize: 'A4',
    pageOrientation: orientation,
    pageMargins: MARGES,
    info: { title: x.titre },
    defaultStyle: { font: reglages.police ?? POLICE_PAR_DEFAUT, fontSize: 10, color: ENCRE },
    footer: (): Content => ({
      columns: [
        { text: x.piedGauche, width: '*' },
        { text: x.piedDroit, alignment: 'right', width: '*' },
      ],
      fontSize: 7.5,
      color: GRIS_PIED,
      margin: [36, 8, 36, 14],
    }),
    content: [
      bande(w),
      entete(t),
      doubleFilet(w),
      { text: x.titre, alignment: 'center', bold: true, fontSize: 17, color: BLEU, margin: [0, 0, 0, 10] },
      { text: x.decerneA, alignment: 'center', fontSize: 11, color: GRIS_PIED, margin: [0, 0, 0, 4] },
      { text: x.apprenant, alignment: 'center', bold: true, fontSize: 20, color: ENCRE, margin: [0, 0, 0, 14] },
      { text: t.corps.pdf, alignment: 'center', fontSize: 11.5, lineHeight: 1.5, margin: [20, 0, 20, 18] },
      ...(orientation === 'landscape'
        ? [signature(t, tableau(t, [20, 0, 20, 0]))]
        : [tableau(t, [20, 0, 20, 20]), signature(t, { text: '' })]),
    ],
  };
}
