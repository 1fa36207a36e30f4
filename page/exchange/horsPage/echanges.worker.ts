// Worker side of travailleur.ts: one piece of work per worker, its progress told as it goes.
import { executerEchange, type DemandeEchange } from './demandes';
import type { ReponseEchange } from './travailleur';

interface PortTravailleur {
  postMessage(message: ReponseEchange): void;
  onmessage: ((e: MessageEvent<DemandeEchange>) => void) | null;
}

const port = globalThis as unknown as PortTravailleur;

port.onmessage = (e) => {
  try {
    const valeur = executerEchange(e.data, (fait, total) => port.postMessage({ type: 'avancee', fait, total }));
    port.postMessage({ type: 'resultat', valeur });
  } catch (erreur) {
    port.postMessage({ type: 'echec', message: erreur instanceof Error ? erreur.message : String(erreur) });
  }
};
port.postMessage({ type: 'pret' });
