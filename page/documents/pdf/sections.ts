// Free text sections, framed grey ("simple"), gold ("juridique") or not at all.
import type { Content } from 'pdfmake/interfaces';
import type { SectionDocument } from '../types';
import { BLEU, FOND_CLAIR, FOND_JURIDIQUE, GRIS_BORDURE, OR } from './couleurs';

function pile(section: SectionDocument): Content[] {
  const contenu: Content[] = [
    { text: String(section.titre ?? ''), bold: true, fontSize: 10.5, color: BLEU, margin: [0, 0, 0, 4] },
    ...(section.paragraphes ?? []).map(
      (p): Content => ({ text: String(p ?? ''), fontSize: 9, lineHeight: 1.35, margin: [0, 0, 0, 4] }),
    ),
  ];
  if (section.points && section.points.length > 0) {
    contenu.push({
      ul: section.points.map((p) => String(p ?? '')),
      fontSize: 8.8,
      lineHeight: 1.3,
      margin: [8, 2, 0, 4],
    });
  }
  return contenu;
}

export function section(section: SectionDocument): Content {
  if (section.encadre !== 'simple' && section.encadre !== 'juridique') {
    return { stack: pile(section), margin: [0, 3, 0, 7] };
  }
  const juridique = section.encadre === 'juridique';
  const trait = juridique ? OR : GRIS_BORDURE;
  return {
    table: {
      widths: ['*'],
      body: [[{ stack: pile(section), fillColor: juridique ? FOND_JURIDIQUE : FOND_CLAIR }]],
    },
    layout: {
      hLineWidth: () => 0.75,
      vLineWidth: () => 0.75,
      hLineColor: () => trait,
      vLineColor: () => trait,
      paddingLeft: () => 8,
      paddingRight: () => 8,
      paddingTop: () => 6,
      paddingBottom: () => 6,
    },
    margin: [0, 3, 0, 7],
  };
}
