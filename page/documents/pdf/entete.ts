// Top of every PDF: colour band, three-column header, double rule, title and subtitle.
import type { Content } from 'pdfmake/interfaces';
import type { GeometrieA4 } from '../geometrie';
import { afficherLogo, lignesEnteteDroite, lignesEnteteGauche } from '../textes';
import type { OptionsDocument } from '../types';
import { ARDOISE, ARDOISE_FONCE, BLEU, OR } from './couleurs';

export function bandeCouleur(g: GeometrieA4): Content {
  const u = g.largeurUtilePt;
  const bleu = Math.round(u * 0.74);
  return {
    canvas: [
      { type: 'rect', x: 0, y: 0, w: bleu, h: 5, color: BLEU },
      { type: 'rect', x: bleu, y: 0, w: u - bleu, h: 5, color: OR },
    ],
    margin: [0, 0, 0, 10],
  };
}

export function entete(options: OptionsDocument, date: string): Content {
  const s = options.structure;
  const centre: Content = afficherLogo(s)
    ? { image: s.logoDataUrl as string, fit: [96, 54], alignment: 'center' }
    : { text: '', alignment: 'center' };
  return {
    columns: [
      {
        width: '*',
        text: lignesEnteteGauche(s).join('\n'),
        alignment: 'left',
        fontSize: 9.5,
        bold: true,
        color: BLEU,
      },
      { width: 108, stack: [centre] },
      {
        width: '*',
        text: lignesEnteteDroite(options, date).join('\n'),
        alignment: 'right',
        fontSize: 8.5,
        color: ARDOISE_FONCE,
      },
    ],
    columnGap: 10,
    margin: [0, 0, 0, 10],
  };
}

export function doubleFilet(g: GeometrieA4): Content {
  const u = g.largeurUtilePt;
  return {
    canvas: [
      { type: 'line', x1: 0, y1: 0, x2: u, y2: 0, lineWidth: 1.5, lineColor: BLEU },
      { type: 'line', x1: 0, y1: 3, x2: u, y2: 3, lineWidth: 0.8, lineColor: OR },
    ],
    margin: [0, 0, 0, 14],
  };
}

export function titre(options: OptionsDocument): Content[] {
  const sousTitre = String(options.sousTitre ?? '').trim();
  const blocs: Content[] = [
    {
      text: String(options.titre ?? '').toUpperCase(),
      style: 'titre',
      alignment: 'center',
      margin: [0, 0, 0, sousTitre !== '' ? 4 : 12],
    },
  ];
  if (sousTitre !== '') {
    blocs.push({ text: sousTitre, alignment: 'center', fontSize: 8.5, color: ARDOISE, margin: [0, 0, 0, 12] });
  }
  return blocs;
}
