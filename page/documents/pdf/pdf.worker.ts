// Worker side of travailleurPdf.ts: library and fonts loaded here once, one document per message.
import { chargerMoteurPdf } from './chargement';
import { definitionPdf } from './definition';
import type { DemandePdf, ReponsePdf } from './travailleurPdf';

interface PortTravailleur {
  postMessage(message: ReponsePdf): void;
  onmessage: ((e: MessageEvent<DemandePdf>) => void) | null;
}

const port = globalThis as unknown as PortTravailleur;

port.onmessage = (e) => {
  const { options, maintenantMs } = e.data;
  chargerMoteurPdf()
    .then(async (moteur) => {
      const definition = definitionPdf(options, { police: moteur.famille, maintenant: new Date(maintenantMs) });
      port.postMessage({ type: 'resultat', base64: await moteur.base64(definition), famille: moteur.famille });
    })
    .catch((erreur: unknown) => port.postMessage({ type: 'echec', message: erreur instanceof Error ? erreur.message : String(erreur) }));
};
port.postMessage({ type: 'pret' });
