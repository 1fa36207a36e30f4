// One PBKDF2 derivation in a Web Worker of the page's own origin, so that two run on two cores.
// Rejects when the worker cannot start (refused by the page's policy, an engine without module
// workers, its file unreachable) or fails: the caller then computes in the page.

/** What the page asks a worker. */
export interface DemandeDerivation {
  motDePasse: Uint8Array;
  sel: Uint8Array;
  iterations: number;
}

/** What a worker answers: `pret` once loaded, then the derived bytes or the failure. */
export type ReponseTravailleur = { type: 'pret' } | { type: 'resultat'; octets: Uint8Array } | { type: 'echec'; message: string };

/** A worker that has not even loaded by then is taken as refused (its script fetched over Wi-Fi). */
const DELAI_DEMARRAGE_MS = 20_000;

/** Set once a worker could not start: the page's later derivations do not wait for another. */
let refuses = false;

/** True where a second core can take one of the two derivations. */
export function travailleursUtiles(): boolean {
  return !refuses && typeof Worker === 'function' && typeof navigator === 'object' && (navigator.hardwareConcurrency ?? 1) > 1;
}

export function deriverDansUnTravailleur(demande: DemandeDerivation): Promise<Uint8Array> {
  return new Promise((resoudre, rejeter) => {
    let demarre = false;
    const refuser = (raison: string) => {
      if (!demarre) refuses = true;
      rejeter(new Error(`Travailleur PBKDF2 : ${raison}`));
    };
    let travailleur: Worker;
    try {
      travailleur = new Worker(new URL('./pbkdf2.worker.ts', import.meta.url), { type: 'module' });
    } catch (e) {
      refuser(e instanceof Error ? e.message : String(e));
      return;
    }
    const finir = (issue: () => void) => {
      clearTimeout(delai);
      travailleur.terminate();
      issue();
    };
    const delai = setTimeout(() => finir(() => refuser('non démarré')), DELAI_DEMARRAGE_MS);
    travailleur.onerror = (e) => {
      e.preventDefault();
      finir(() => refuser(e.message || 'erreur'));
    };
    travailleur.onmessageerror = () => finir(() => refuser('message illisible'));
    travailleur.onmessage = (e: MessageEvent<ReponseTravailleur>) => {
      const r = e.data;
      if (r.type === 'pret') {
        demarre = true;
        clearTimeout(delai);
      } else if (r.type === 'resultat') finir(() => resoudre(r.octets));
      else finir(() => refuser(r.message));
    };
    travailleur.postMessage(demande);
  });
}
