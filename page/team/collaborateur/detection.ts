// Whether this page is a collaborator's, once the clues of the address and the document are read:
// the sharing server's own description settles the doubtful cases.
import { objet, ECHEC_RESEAU, type IssueHttp } from './protocole';
import { ROUTES_WIFI } from './routes';
import type { Transport } from './transport';

export interface IndicesDetection {
  cheminRejoindre: boolean;
  codeInvitation: string;
  marqueurServeur: boolean;
}

export interface InfoServeur {
  app_nom?: string;
  app_version?: string;
  structure_nom?: string;
  revision?: number;
  invite?: string;
}

export interface Detection {
  collaborateur: boolean;
  info?: InfoServeur;
}

/**
 * The decision from the answer of `ROUTES_WIFI.info`. A page that carries the sharing server's marker
 * is a collaborator page whatever the answer: it was delivered by the server, and a collaborator's
 * browser must never open a business store of its own (a reload while the Wi-Fi drops included).
 */
export function decisionDetection(i: IndicesDetection, r: IssueHttp): Detection {
  const invitation = i.cheminRejoindre || i.codeInvitation !== '';
  const info: InfoServeur = { invite: i.codeInvitation };
  const sansReponse: Detection = { collaborateur: invitation || i.marqueurServeur, info };
  if (r === ECHEC_RESEAU || r.statut < 200 || r.statut >= 300) return sansReponse;
  if (!r.typeContenu.toLowerCase().includes('application/json')) return i.marqueurServeur ? sansReponse : { collaborateur: false };
  const corps = objet(r.corps);
  if (corps.mode_principal !== true) return sansReponse;
  const texte = (v: unknown) => (typeof v === 'string' ? v : undefined);
  return {
    collaborateur: true,
    info: {
      app_nom: texte(corps.app_nom),
      app_version: texte(corps.app_version),
      structure_nom: texte(corps.structure_nom),
      revision: typeof corps.revision === 'number' ? corps.revision : undefined,
      invite: i.codeInvitation,
    },
  };
}

export async function interrogerServeur(i: IndicesDetection, transport: Transport): Promise<Detection> {
  return decisionDetection(i, await transport({ methode: 'GET', chemin: ROUTES_WIFI.info }));
}
