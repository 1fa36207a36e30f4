// Drawing a module grid as an SVG image, with its quiet zone of four modules.
import { estSombre, type MatriceQr } from './matrice';

export const MARGE_MODULES = 4;
export const PREFIXE_ADRESSE_SVG = 'data:image/svg+xml;charset=utf-8,';

export function dessinerSvg(m: MatriceQr, taillePixels: number): string {
  const carres: string[] = [];
  for (let ligne = 0; ligne < m.cote; ligne++) {
    for (let colonne = 0; colonne < m.cote; colonne++) {
      if (estSombre(m, ligne, colonne)) carres.push(`M${colonne + MARGE_MODULES},${ligne + MARGE_MODULES}h1v1h-1z`);
    }
  }
  const boite = m.cote + 2 * MARGE_MODULES;
  return (
    `<svg xmlns="http://www.w3.org/2000/svg" width="${taillePixels}" height="${taillePixels}" ` +
    `viewBox="0 0 ${boite} ${boite}" shape-rendering="crispEdges">` +
    `<rect width="100%" height="100%" fill="#FFFFFF"/>` +
    `<path fill="#111318" d="${carres.join('')}"/>` +
    `</svg>`
  );
}

export function adresseSvg(svg: string): string {
  return PREFIXE_ADRESSE_SVG + encodeURIComponent(svg);
}
