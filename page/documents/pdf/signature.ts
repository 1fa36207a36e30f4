// Signature block: kept whole on one page, in the right-hand part of the page.
import type { Column, Content } from 'pdfmake/interfaces';
import {
  TEXTE_SIGNATURE_IMPORTEE,
  TEXTE_SIGNATURE_MAIN,
  fonctionSignataire,
  imagesSignature,
  nomSignataire,
  texteFaitA,
} from '../textes';
import type { Structure } from '../../core/structure';
import { ARDOISE, BLEU, GRIS_DISCRET, GRIS_PIED } from './couleurs';

export function blocSignature(structure: Structure, date: string): Content {
  const pile: Content[] = [
    { text: texteFaitA(structure, date), fontSize: 8.5, color: ARDOISE, margin: [0, 0, 0, 5] },
    { text: fonctionSignataire(structure), bold: true, fontSize: 10, margin: [0, 0, 0, 8] },
  ];
  const images = imagesSignature(structure);
  if (images.signature || images.cachet) {
    const rangee: Column[] = [{ width: '*', text: '' }];
    if (images.signature) rangee.push({ width: 'auto', stack: [{ image: images.signature, fit: [105, 64] }] });
    if (images.cachet) rangee.push({ width: 'auto', stack: [{ image: images.cachet, fit: [72, 72] }] });
    rangee.push({ width: '*', text: '' });
    pile.push({ columns: rangee, columnGap: 8, margin: [0, 2, 0, 6] });
    pile.push({ text: TEXTE_SIGNATURE_IMPORTEE, fontSize: 7, color: GRIS_DISCRET, italics: true, margin: [0, 0, 0, 4] });
  } else {
    pile.push({ text: TEXTE_SIGNATURE_MAIN, fontSize: 8, color: GRIS_PIED, margin: [0, 18, 0, 32] });
  }
  const nom = nomSignataire(structure);
  if (nom !== '') pile.push({ text: nom, bold: true, fontSize: 10, color: BLEU });
  return {
    unbreakable: true,
    columns: [
      { width: '*', text: '' },
      { width: 240, stack: pile, alignment: 'center' },
    ],
    margin: [0, 18, 0, 0],
  };
}
