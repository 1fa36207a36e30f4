// The PDF document definition of an A4 document.
import type { Content, TDocumentDefinitions } from 'pdfmake/interfaces';
import { geometrieA4 } from '../geometrie';
import { TEXTE_ARRETE_SOMME, dateEffective, textePiedPage } from '../textes';
import type { OptionsDocument, Orientation } from '../types';
import { boitesFiche } from './boites';
import { BLEU, ENCRE, FOND_MONTANT, GRIS_PIED } from './couleurs';
import { bandeCouleur, doubleFilet, entete, titre } from './entete';
import { section } from './sections';
import { blocSignature } from './signature';
import { tableau } from './tableau';
import { orientationDepuis } from '../../core/orientation';

export const POLICE_PAR_DEFAUT = 'Roboto';

function sommeEnLettres(mention: string): Content {
  return {
    table: {
      widths: ['*'],
      body: [
        [
          {
            text: [
              { text: `${TEXTE_ARRETE_SOMME} `, bold: true, color: BLEU },
              { text: `${mention}.`, bold: true, color: ENCRE },
            ],
            fontSize: 9.2,
            fillColor: FOND_MONTANT,
          },
        ],
      ],
    },
    layout: {
      hLineWidth: () => 0.8,
      vLineWidth: () => 0.8,
      hLineColor: () => BLEU,
      vLineColor: () => BLEU,
      paddingLeft: () => 8,
      paddingRight: () => 8,
      paddingTop: () => 6,
      paddingBottom: () => 6,
    },
    margin: [0, 6, 0, 6],
  };
}

export interface ReglagesDefinition {
  /** Font family registered with the PDF library. */
  police?: string;
  /** Clock used when the document has no date. */
  maintenant?: Date;
}

export function definitionPdf(options: OptionsDocument, reglages: ReglagesDefinition = {}): TDocumentDefinitions {
  const orientation: Orientation = orientationDepuis(options.orientation);
  const o: OptionsDocument = { ...options, orientation };
  const g = geometrieA4(orientation);
  const date = dateEffective(o, reglages.maintenant);
  const contenu: Content[] = [bandeCouleur(g), entete(o, date), doubleFilet(g), ...titre(o)];
  if (o.pairesFiche && o.pairesFiche.length > 0) contenu.push(...boitesFiche(o.pairesFiche, orientation));
  if (o.entetes && o.entetes.length > 0) contenu.push(tableau(o));
  for (const s of o.sections ?? []) contenu.push(section(s));
  const mention = String(o.mentionSommeEnLettres ?? '').trim();
  if (mention !== '') contenu.push(sommeEnLettres(mention));
  if (o.signable === true) contenu.push(blocSignature(o.structure, date));
  return {
    pageSize: 'A4',
    pageOrientation: orientation,
    pageMargins: [g.margePt, g.margePt, g.margePt, 42],
    info: { title: String(o.titre ?? '') },
    defaultStyle: { font: reglages.police ?? POLICE_PAR_DEFAUT, fontSize: g.taillePolicePt, color: ENCRE },
    styles: { titre: { fontSize: 13.5, bold: true, color: ENCRE } },
    footer: (page: number, total: number): Content => ({
      columns: [
        { text: '', width: '*' },
        { text: textePiedPage(orientation, page, total), alignment: 'right', width: '*' },
      ],
      fontSize: 7.5,
      color: GRIS_PIED,
      margin: [g.margePt, 8, g.margePt, 16],
    }),
    content: contenu,
  };
}
