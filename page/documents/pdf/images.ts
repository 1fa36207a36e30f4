// The PDF library embeds only PNG and JPEG images. The settings also accept WebP (and a stored
// record may hold anything that starts "data:image/"): such images are redrawn as PNG before the
// definition is built, and an image that cannot be converted is left out rather than failing the
// document. The bytes are checked, not only the label: a WebP file stored as "image/png" would
// otherwise stop every document.
import type { Structure } from '../../core/structure';

export type ConvertisseurPng = (adresseDonnees: string) => Promise<string>;

// Base64 of the PNG signature (89 50 4E 47 0D 0A 1A 0A) and of a JPEG start (FF D8 FF).
const INTEGRABLE = /^data:image\/(?:png;base64,iVBORw0KGgo|jpe?g;base64,\/9j\/)/i;

export function estImageIntegrable(adresse: string | undefined): boolean {
  return typeof adresse === 'string' && INTEGRABLE.test(adresse);
}

/** Draws the image on a canvas and reads it back as PNG (browser only). */
export const convertirParCanevas: ConvertisseurPng = (adresse) =>
  new Promise((resoudre, rejeter) => {
    const image = new Image();
    image.onload = () => {
      try {
        const canevas = document.createElement('canvas');
        canevas.width = image.naturalWidth;
        canevas.height = image.naturalHeight;
        const contexte = canevas.getContext('2d');
        if (!contexte || canevas.width === 0 || canevas.height === 0) throw new Error('image vide');
        contexte.drawImage(image, 0, 0);
        resoudre(canevas.toDataURL('image/png'));
      } catch (erreur) {
        rejeter(erreur);
      }
    };
    image.onerror = () => rejeter(new Error('image illisible'));
    image.src = adresse;
  });

const CHAMPS_IMAGES = ['logoDataUrl', 'signatureDataUrl', 'cachetDataUrl'] as const;

export async function structurePourPdf(
  structure: Structure,
  convertir: ConvertisseurPng = convertirParCanevas,
): Promise<Structure> {
  const resultat: Structure = { ...structure };
  for (const champ of CHAMPS_IMAGES) {
    const adresse = structure[champ];
    if (adresse === undefined || adresse === '' || estImageIntegrable(adresse)) continue;
    try {
      const png = await convertir(adresse);
      if (estImageIntegrable(png)) resultat[champ] = png;
      else delete resultat[champ];
    } catch {
      delete resultat[champ];
    }
  }
  return resultat;
}
