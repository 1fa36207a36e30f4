// The document table: dark blue heading repeated on every page, striped body, optional totals row,
// equal columns, no row split across pages.
import type { Content, CustomTableLayout, TableCell } from 'pdfmake/interfaces';
import {
  aLigneTotaux,
  alignementCorpsDocument,
  alignementEnteteDocument,
  alignementTotalDocument,
  densiteDocument,
  texteRepartition,
  type AlignementDessin,
} from '../alignementDocument';
import { espacement } from '../geometrie';
import type { OptionsDocument } from '../types';
import { BLEU, FOND_CLAIR, FOND_TOTAUX, GRIS_DISCRET, GRIS_TRAIT } from './couleurs';

export function taillePoliceTableau(nombreColonnes: number, orientation: OptionsDocument['orientation']): number {
  if (orientation === 'landscape') return nombreColonnes >= 8 ? 8 : 8.5;
  return nombreColonnes >= 6 ? 8.2 : 9;
}

/** Padding of every cell: [horizontal, vertical] in points. */
export function espacementTableau(options: OptionsDocument): [number, number] {
  const e = espacement(densiteDocument(options));
  const horizontal = options.orientation === 'landscape' ? e.pdfHorizontalPt : Math.max(3.5, e.pdfHorizontalPt - 0.5);
  return [horizontal, e.pdfVerticalPt];
}

/** Vertical alignment and a cell's own spacing, drawn as extra room above or below the text. */
export function margeVerticale(a: Pick<AlignementDessin, 'v' | 'pad'>): [number, number, number, number] {
  const b = a.pad === 'confort' ? 4 : a.pad === 'compact' ? 1.5 : 2.5;
  if (a.v === 'top') return [0, 0, 0, 2 * b];
  if (a.v === 'bottom') return [0, 2 * b, 0, 0];
  if (a.v === 'middle' && a.pad === 'confort') return [0, b, 0, b];
  return [0, 0, 0, 0];
}

function cellule(texte: unknown, a: AlignementDessin): { text: string; alignment: AlignementDessin['h']; margin: [number, number, number, number] } {
  return { text: String(texte ?? ''), alignment: a.h, margin: margeVerticale(a) };
}

function disposition(options: OptionsDocument): CustomTableLayout {
  const [horizontal, vertical] = espacementTableau(options);
  const epais = 0.9;
  const fin = 0.65;
  return {
    hLineWidth: (i, node) => (i === 0 || i === 1 || i === node.table.body.length ? epais : fin),
    vLineWidth: (i, node) => (i === 0 || i === (node.table.widths?.length ?? 0) ? epais : fin),
    hLineColor: (i, node) => (i === 0 || i === node.table.body.length ? GRIS_DISCRET : GRIS_TRAIT),
    vLineColor: (i, node) => (i === 0 || i === (node.table.widths?.length ?? 0) ? GRIS_DISCRET : GRIS_TRAIT),
    paddingLeft: () => horizontal,
    paddingRight: () => horizontal,
    paddingTop: () => vertical,
    paddingBottom: () => vertical,
  };
}

export function tableau(options: OptionsDocument): Content {
  const n = options.entetes.length;
  const entete: TableCell[] = options.entetes.map((texte, col) => ({
    ...cellule(texte, alignementEnteteDocument(options, col)),
    bold: true,
    color: '#FFFFFF',
    fillColor: BLEU,
  }));
  const corps: TableCell[][] = (options.lignes ?? []).map((ligne, r) =>
    Array.from({ length: n }, (_, col) => ({
      ...cellule(ligne?.[col], alignementCorpsDocument(options, r, col)),
      ...(r % 2 === 1 ? { fillColor: FOND_CLAIR } : {}),
    })),
  );
  const lignes: TableCell[][] = [entete, ...corps];
  if (aLigneTotaux(options)) {
    const totaux = options.ligneTotaux as string[];
    lignes.push(
      Array.from({ length: n }, (_, col) => ({
        text: String(totaux[col] ?? ''),
        alignment: alignementTotalDocument(options, col),
        bold: true,
        fillColor: FOND_TOTAUX,
      })),
    );
    const repartition = texteRepartition(options);
    if (repartition !== undefined) {
      lignes.push([
        { text: repartition, colSpan: n, alignment: 'right', fillColor: FOND_TOTAUX },
        ...Array.from({ length: n - 1 }, (): TableCell => ({ text: '' })),
      ]);
    }
  }
  return {
    table: {
      headerRows: 1,
      dontBreakRows: true,
      widths: Array.from({ length: n }, () => '*'),
      body: lignes,
    },
    layout: disposition(options),
    fontSize: taillePoliceTableau(n, options.orientation),
    margin: [0, 0, 0, 8],
  };
}
