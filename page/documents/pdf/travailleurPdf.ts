// A long PDF made in a Web Worker: laying out a thousand rows takes the library seconds, which in
// the page would freeze it. Rejects with `DemarragePdfRefuse` when no worker can start (the caller
// then makes the PDF in the page) and with `PdfAnnule` once the caller's signal aborts.
import type { OptionsDocument } from '../types';

export interface DemandePdf {
  options: OptionsDocument;
  maintenantMs: number;
}

export type ReponsePdf = { type: 'pret' } | { type: 'resultat'; base64: string; famille: string } | { type: 'echec'; message: string };

export class DemarragePdfRefuse extends Error {}

export class PdfAnnule extends Error {
  constructor() {
    super('Création du PDF annulée.');
    this.name = 'PdfAnnule';
  }
}

/** A worker that has not even loaded by then is taken as refused. */
const DELAI_DEMARRAGE_MS = 20_000;

let refuses = false;

export function travailleurPdfPossible(): boolean {
  return !refuses && typeof Worker === 'function';
}

export function pdfDansUnTravailleur(demande: DemandePdf, signal?: AbortSignal): Promise<{ base64: string; famille: string }> {
  return new Promise((resoudre, rejeter) => {
    if (signal?.aborted) {
      rejeter(new PdfAnnule());
      return;
    }
    let demarre = false;
    let travailleur: Worker;
    try {
      travailleur = new Worker(new URL('./pdf.worker.ts', import.meta.url), { type: 'module' });
    } catch (e) {
      refuses = true;
      rejeter(new DemarragePdfRefuse(e instanceof Error ? e.message : String(e)));
      return;
    }
    const annuler = () => finir(() => rejeter(new PdfAnnule()));
    const finir = (issue: () => void) => {
      clearTimeout(delai);
      signal?.removeEventListener('abort', annuler);
      travailleur.terminate();
      issue();
    };
    const echouer = (message: string) => {
      if (!demarre) refuses = true;
      finir(() => rejeter(demarre ? new Error(message) : new DemarragePdfRefuse(message)));
    };
    const delai = setTimeout(() => echouer('non démarré'), DELAI_DEMARRAGE_MS);
    signal?.addEventListener('abort', annuler);
    travailleur.onerror = (e) => {
      e.preventDefault();
      echouer(e.message || 'erreur');
    };
    travailleur.onmessageerror = () => echouer('message illisible');
    travailleur.onmessage = (e: MessageEvent<ReponsePdf>) => {
      const r = e.data;
      if (r.type === 'pret') {
        demarre = true;
        clearTimeout(delai);
      } else if (r.type === 'resultat') finir(() => resoudre({ base64: r.base64, famille: r.famille }));
      else finir(() => rejeter(new Error(r.message)));
    };
    travailleur.postMessage(demande);
  });
}
