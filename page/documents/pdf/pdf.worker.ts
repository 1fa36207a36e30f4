// Worker side of travailleurPdf.ts: library and fonts bundled into the worker (it loads only when
// a long PDF is asked for), one document per message.
import * as bibliotheque from 'pdfmake/build/pdfmake';
import * as polices from 'pdfmake/build/vfs_fonts';
import { extraireBibliotheque, extraireMagasin } from './chargement';
import { definitionPdf } from './definition';
import { creerMoteurPdf } from './moteur';
import { policesPdf } from './polices';
import type { DemandePdf, ReponsePdf } from './travailleurPdf';

interface PortTravailleur {
  postMessage(message: ReponsePdf): void;
  onmessage: ((e: MessageEvent<DemandePdf>) => void) | null;
}

const port = globalThis as unknown as PortTravailleur;
const magasin = extraireMagasin(polices);
const { famille, polices: dictionnaire } = policesPdf(magasin);
const moteur = creerMoteurPdf(extraireBibliotheque(bibliotheque), magasin, famille, dictionnaire);

port.onmessage = (e) => {
  const { options, maintenantMs } = e.data;
  Promise.resolve()
    .then(async () => {
      const definition = definitionPdf(options, { police: moteur.famille, maintenant: new Date(maintenantMs) });
      port.postMessage({ type: 'resultat', base64: await moteur.base64(definition), famille: moteur.famille });
    })
    .catch((erreur: unknown) => port.postMessage({ type: 'echec', message: erreur instanceof Error ? erreur.message : String(erreur) }));
};
port.postMessage({ type: 'pret' });
