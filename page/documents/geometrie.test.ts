import { describe, expect, it } from 'vitest';
import { espacement, geometrieA4, tailleFeuillePx } from './geometrie';

describe('A4 geometry', () => {
  it.each([
    ['portrait', { largeurPt: 595.28, hauteurPt: 841.89, largeurUtilePt: 539, margePt: 28, margeCssMm: 12, maxColonnes: 6, maxChampsVierge: 5, taillePolicePt: 9 }],
    ['landscape', { largeurPt: 841.89, hauteurPt: 595.28, largeurUtilePt: 786, margePt: 28, margeCssMm: 10, maxColonnes: 9, maxChampsVierge: 8, taillePolicePt: 8.5 }],
  ] as const)('%s', (orientation, attendu) => {
    expect(geometrieA4(orientation)).toEqual({ orientation, ...attendu });
  });

  it.each([undefined, '', 'Landscape', 'paysage', 42])('%s gives the portrait record', (valeur) => {
    expect(geometrieA4(valeur)).toBe(geometrieA4('portrait'));
    expect(tailleFeuillePx(valeur)).toEqual({ largeur: 794, hauteur: 1123 });
  });

  it('landscape sheet on screen and the spacing levels', () => {
    expect(tailleFeuillePx('landscape')).toEqual({ largeur: 1123, hauteur: 794 });
    expect(espacement('compact')).toEqual({ ecran: '6px 9px', pdfHorizontalPt: 3.5, pdfVerticalPt: 3 });
    expect(espacement('confort')).toEqual({ ecran: '14px 16px', pdfHorizontalPt: 7.5, pdfVerticalPt: 7.2 });
    expect(espacement('inconnu')).toEqual({ ecran: '10px 12px', pdfHorizontalPt: 5, pdfVerticalPt: 4.8 });
  });
});
