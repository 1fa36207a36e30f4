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

/** True where a second core can take one of the two derivations. */
export function travailleursUtiles(): boolean {
  return typeof Worker === 'function' && typeof navigator === 'object' && (navigator.hardwareConcurrency ?? 1) > 1;
}

export function deriverDansUnTravailleur(demande: DemandeDerivation): Promise<Uint8Array> {
  return new Promise((resoudre, rejeter) => {
    const travailleur = new Worker(new URL('./pbkdf2.worker.ts', import.meta.url), { type: 'module' });
    const finir = (issue: () => void) => {
      clearTimeout(delai);
      travailleur.terminate();
      issue();
    };
    const delai = setTimeout(() => finir(() => rejeter(new Error('Travailleur PBKDF2 non démarré'))), DELAI_DEMARRAGE_MS);
    travailleur.onerror = (e) => {
      e.preventDefault();
      finir(() => rejeter(new Error(`Travailleur PBKDF2 : ${e.message || 'erreur'}`)));
    };
    travailleur.onmessageerror = () => finir(() => rejeter(new Error('Travailleur PBKDF2 : message illisible')));
    travailleur.onmessage = (e: MessageEvent<ReponseTravailleur>) => {
      const r = e.data;
      if (r.type === 'pret') clearTimeout(delai);
      else if (r.type === 'resultat') finir(() => resoudre(r.octets));
      else finir(() => rejeter(new Error(`Travailleur PBKDF2 : ${r.message}`)));
    };
    travailleur.postMessage(demande);
  });
}
