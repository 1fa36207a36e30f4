// Which font family the PDFs use, from the files present in the font store.
import type { TFontDictionary } from 'pdfmake/interfaces';

export type MagasinPolices = Readonly<Record<string, string>>;

export interface PolicesPdf {
  famille: string;
  polices: TFontDictionary;
}

function famille(magasin: MagasinPolices, nom: string, fichiers: [string, string, string, string]): TFontDictionary {
  const [normal, gras, italique, grasItalique] = fichiers;
  const ou = (fichier: string) => (Object.hasOwn(magasin, fichier) ? fichier : normal);
  return { [nom]: { normal, bold: ou(gras), italics: ou(italique), bolditalics: ou(grasItalique) } };
}

/** Inter when the store holds it, else Roboto; a missing style falls back to the regular file. */
export function policesPdf(magasin: MagasinPolices): PolicesPdf {
  if (Object.hasOwn(magasin, 'Inter-Regular.ttf')) {
    return {
      famille: 'Inter',
      polices: famille(magasin, 'Inter', ['Inter-Regular.ttf', 'Inter-Bold.ttf', 'Inter-Italic.ttf', 'Inter-BoldItalic.ttf']),
    };
  }
  return {
    famille: 'Roboto',
    polices: famille(magasin, 'Roboto', [
      'Roboto-Regular.ttf',
      'Roboto-Medium.ttf',
      'Roboto-Italic.ttf',
      'Roboto-MediumItalic.ttf',
    ]),
  };
}
