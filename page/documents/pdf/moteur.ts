// Turns a document definition into PDF bytes with the PDF library, one document at a time.
import type { TDocumentDefinitions, TFontDictionary } from 'pdfmake/interfaces';
import type { MagasinPolices } from './polices';

/** The part of the PDF library this page uses. */
export interface BibliothequePdf {
  createPdf(
    definition: TDocumentDefinitions,
    dispositions: undefined,
    polices: TFontDictionary,
    magasin: MagasinPolices,
  ): { getBase64(rappel: (base64: string) => void): void };
}

/**
 * Watches for promise rejections nobody handles while a PDF is made, and returns the function that
 * stops watching. The library builds the document inside a promise callback of its own and lets an
 * error there (a damaged image, say) escape as such a rejection: without this, the request would
 * never complete.
 */
export type SurveillanceRejets = (surRejet: (raison: unknown) => void) => () => void;

export const surveillerRejetsFenetre: SurveillanceRejets = (surRejet) => {
  if (typeof window === 'undefined' || typeof window.addEventListener !== 'function') return () => {};
  // Not prevented: the error still reaches the console.
  const ecouteur = (evenement: PromiseRejectionEvent) => surRejet(evenement.reason);
  window.addEventListener('unhandledrejection', ecouteur);
  return () => window.removeEventListener('unhandledrejection', ecouteur);
};

function enErreur(raison: unknown): Error {
  return raison instanceof Error ? raison : new Error(String(raison));
}

export interface MoteurPdf {
  /** Font family to name in definitions. */
  famille: string;
  base64(definition: TDocumentDefinitions): Promise<string>;
}

export function creerMoteurPdf(
  bibliotheque: BibliothequePdf,
  magasin: MagasinPolices,
  famille: string,
  polices: TFontDictionary,
  surveiller: SurveillanceRejets = surveillerRejetsFenetre,
): MoteurPdf {
  // One at a time: an escaped error then belongs to the document being made.
  let file: Promise<unknown> = Promise.resolve();
  const faire = (definition: TDocumentDefinitions) =>
    new Promise<string>((resoudre, rejeter) => {
      let fini = false;
      const arreter = surveiller((raison) => terminer(() => rejeter(enErreur(raison))));
      function terminer(action: () => void) {
        if (fini) return;
        fini = true;
        arreter();
        action();
      }
      try {
        bibliotheque
          .createPdf(definition, undefined, polices, magasin)
          .getBase64((base64) => terminer(() => resoudre(base64)));
      } catch (erreur) {
        terminer(() => rejeter(enErreur(erreur)));
      }
    });
  return {
    famille,
    base64(definition) {
      const resultat = file.then(() => faire(definition));
      file = resultat.catch(() => undefined);
      return resultat;
    },
  };
}
