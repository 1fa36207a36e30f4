// Worker side of travailleur.ts: one derivation per message, without pausing (nothing to paint here).
import { deriverSansWebCrypto } from './calcul';
import type { DemandeDerivation, ReponseTravailleur } from './travailleur';

interface PortTravailleur {
  postMessage(message: ReponseTravailleur): void;
  onmessage: ((e: MessageEvent<DemandeDerivation>) => void) | null;
}

const port = globalThis as unknown as PortTravailleur;

port.onmessage = (e) => {
  const { motDePasse, sel, iterations } = e.data;
  deriverSansWebCrypto(motDePasse, sel, iterations).then(
    (octets) => port.postMessage({ type: 'resultat', octets }),
    (erreur: unknown) => port.postMessage({ type: 'echec', message: erreur instanceof Error ? erreur.message : String(erreur) }),
  );
};
port.postMessage({ type: 'pret' });
