// Exchange work done in a Web Worker of the page's own origin, so that a file of ten thousand
// records is built or read without holding the page. Where no worker can start (an engine
// without module workers, the page's policy, a test runner) the same work runs in the page.
import { executerEchange, type DemandeEchange, type ResultatsEchange, type SurProgression } from './demandes';

/** What the worker answers: `pret` once loaded, progress, then the result or the failure. */
export type ReponseEchange =
  | { type: 'pret' }
  | { type: 'avancee'; fait: number; total: number }
  | { type: 'resultat'; valeur: unknown }
  | { type: 'echec'; message: string };

export interface OptionsHorsPage {
  /** Stops the work: the promise then rejects with `TravailAnnule` and nothing comes of it. */
  signal?: AbortSignal;
  surProgression?: SurProgression;
}

export class TravailAnnule extends Error {
  constructor() {
    super('Travail annulé.');
    this.name = 'TravailAnnule';
  }
}

/** A worker that has not even loaded by then is taken as refused (its script fetched over Wi-Fi). */
const DELAI_DEMARRAGE_MS = 20_000;

/** Set once a worker could not start: later work does not wait for another. */
let refuses = false;

function travailleursPossibles(): boolean {
  return !refuses && typeof Worker === 'function';
}

class DemarrageRefuse extends Error {}

function dansUnTravailleur<T>(demande: DemandeEchange, options: OptionsHorsPage): Promise<T> {
  return new Promise<T>((resoudre, rejeter) => {
    let demarre = false;
    let travailleur: Worker;
    try {
      travailleur = new Worker(new URL('./echanges.worker.ts', import.meta.url), { type: 'module' });
    } catch (e) {
      rejeter(new DemarrageRefuse(e instanceof Error ? e.message : String(e)));
      return;
    }
    const annuler = () => finir(() => rejeter(new TravailAnnule()));
    const finir = (issue: () => void) => {
      clearTimeout(delai);
      options.signal?.removeEventListener('abort', annuler);
      travailleur.terminate();
      issue();
    };
    const echouer = (message: string) => finir(() => rejeter(demarre ? new Error(message) : new DemarrageRefuse(message)));
    const delai = setTimeout(() => echouer('non démarré'), DELAI_DEMARRAGE_MS);
    options.signal?.addEventListener('abort', annuler);
    travailleur.onerror = (e) => {
      e.preventDefault();
      echouer(e.message || 'erreur');
    };
    travailleur.onmessageerror = () => echouer('message illisible');
    travailleur.onmessage = (e: MessageEvent<ReponseEchange>) => {
      const r = e.data;
      if (r.type === 'pret') {
        demarre = true;
        clearTimeout(delai);
      } else if (r.type === 'avancee') options.surProgression?.(r.fait, r.total);
      else if (r.type === 'resultat') finir(() => resoudre(r.valeur as T));
      else finir(() => rejeter(new Error(r.message)));
    };
    travailleur.postMessage(demande);
  });
}

/**
 * Runs `demande` in a worker, else in the page. Rejects with `TravailAnnule` once `signal` aborts;
 * a failure of the work itself rejects with its message.
 */
export async function executerHorsPage<K extends DemandeEchange['travail']>(
  demande: Extract<DemandeEchange, { travail: K }>,
  options: OptionsHorsPage = {},
): Promise<ResultatsEchange[K]> {
  if (options.signal?.aborted) throw new TravailAnnule();
  if (travailleursPossibles()) {
    try {
      return await dansUnTravailleur<ResultatsEchange[K]>(demande, options);
    } catch (e) {
      if (!(e instanceof DemarrageRefuse)) throw e;
      refuses = true;
    }
  }
  // In the page: one task, but the caller's cancel is still honoured before the result is used.
  await new Promise<void>((r) => setTimeout(r, 0));
  if (options.signal?.aborted) throw new TravailAnnule();
  const valeur = executerEchange(demande, options.surProgression) as ResultatsEchange[K];
  if (options.signal?.aborted) throw new TravailAnnule();
  return valeur;
}
