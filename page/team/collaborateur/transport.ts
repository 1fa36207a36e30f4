// The HTTP calls of a collaborator page, all on the page's own origin (the owner's sharing server).
import { demanderAvecDelai } from '../../hote/reseau';
import { ECHEC_RESEAU, type IssueHttp, type ReponseHttp } from './protocole';

export interface Appel {
  methode: 'GET' | 'POST';
  chemin: string;
  corps?: unknown;
  jeton?: string;
}

/** Sends one request; answers `ECHEC_RESEAU` when no answer came (never throws). */
export type Transport = (appel: Appel) => Promise<IssueHttp>;

/** A request that hangs (Wi-Fi gone mid-way) counts as a network failure after this long: the change
 *  stays queued, and its operation id makes a late duplicate harmless on the server. */
export const DELAI_REQUETE_MS = 20_000;

async function lireReponse(reponse: Response): Promise<ReponseHttp> {
  const texte = await reponse.text();
  let json: unknown = null;
  try {
    json = texte ? JSON.parse(texte) : null;
  } catch {
    json = null;
  }
  return { statut: reponse.status, typeContenu: reponse.headers.get('Content-Type') ?? '', corps: json };
}

export function transportFetch(origine = '', delaiMs = DELAI_REQUETE_MS): Transport {
  return async ({ methode, chemin, corps, jeton }) => {
    const entetes: Record<string, string> = { Accept: 'application/json' };
    if (jeton) entetes.Authorization = `Bearer ${jeton}`;
    if (corps !== undefined) entetes['Content-Type'] = 'application/json';
    const requete: RequestInit = { method: methode, headers: entetes, body: corps === undefined ? undefined : JSON.stringify(corps), cache: 'no-store' };
    try {
      return await demanderAvecDelai(`${origine}${chemin}`, requete, delaiMs, lireReponse);
    } catch {
      return ECHEC_RESEAU;
    }
  };
}
