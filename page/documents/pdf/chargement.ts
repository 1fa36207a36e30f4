// The PDF library and its fonts are large: they are separate page files, fetched on the first PDF
// request and kept for the life of the page. Nothing at start-up imports them.
import { creerMoteurPdf, type BibliothequePdf, type MoteurPdf } from './moteur';
import { policesPdf, type MagasinPolices } from './polices';

function estMagasin(valeur: unknown): valeur is MagasinPolices {
  return (
    typeof valeur === 'object' &&
    valeur !== null &&
    Object.keys(valeur).some((cle) => cle.endsWith('.ttf'))
  );
}

/** The font store, whichever way the font module hands it over. */
export function extraireMagasin(module: unknown): MagasinPolices {
  const candidats: unknown[] = [];
  const m = module as Record<string, unknown> | null;
  const defaut = m?.default as Record<string, unknown> | undefined;
  candidats.push(m, defaut, (defaut?.pdfMake as Record<string, unknown>)?.vfs, (m?.pdfMake as Record<string, unknown>)?.vfs, defaut?.vfs, m?.vfs);
  const magasin = candidats.find(estMagasin);
  if (!magasin) throw new Error('polices PDF introuvables');
  return magasin;
}

export function extraireBibliotheque(module: unknown): BibliothequePdf {
  const m = module as Record<string, unknown> | null;
  for (const candidat of [m, m?.default]) {
    if (candidat && typeof (candidat as BibliothequePdf).createPdf === 'function') return candidat as BibliothequePdf;
  }
  throw new Error('bibliothèque PDF introuvable');
}

let chargement: Promise<MoteurPdf> | null = null;
let pret = false;

/** True once the library and fonts are in the page: the next PDF starts at once. */
export function moteurPdfPret(): boolean {
  return pret;
}

/** Loads the library and fonts once; a failed load is tried again on the next request. */
export function chargerMoteurPdf(): Promise<MoteurPdf> {
  chargement ??= Promise.all([import('pdfmake/build/pdfmake'), import('pdfmake/build/vfs_fonts')]).then(
    ([bibliotheque, polices]) => {
      const magasin = extraireMagasin(polices);
      const { famille, polices: dictionnaire } = policesPdf(magasin);
      const moteur = creerMoteurPdf(extraireBibliotheque(bibliotheque), magasin, famille, dictionnaire);
      pret = true;
      return moteur;
    },
  );
  chargement.catch(() => {
    chargement = null;
  });
  return chargement;
}
