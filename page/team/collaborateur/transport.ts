// The HTTP calls of a collaborator page, all on the page's own origin (the owner's sharing server).
import { demanderAvecDelai } from '../../hote/reseau';
import { ATTENTE_LECTURE_S, ECHEC_RESEAU, type IssueHttp, type ReponseHttp } from './protocole';

export interface Appel {
  methode: 'GET' | 'POST';
  chemin: string;
  corps?: unknown;
  jeton?: string;
  /** Time limit of this request when it is not the usual one (a read the server holds). */
  delaiMs?: number;
}

/** Sends one request; answers `ECHEC_RESEAU` when no answer came (never throws). */
export type Transport = (appel: Appel) => Promise<IssueHttp>;

/** A request that hangs (Wi-Fi gone mid-way) counts as a network failure after this long: the change
 *  stays queued, and its operation id makes a late duplicate harmless on the server. */
export const DELAI_REQUETE_MS = 20_000;

/** A read the server holds for up to `ATTENTE_LECTURE_S` seconds, with room for its answer. */
export const DELAI_LECTURE_ATTENTE_MS = ATTENTE_LECTURE_S * 1000 + 10_000;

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
  return async ({ methode, chemin, corps, jeton, delaiMs: delaiAppel }) => {
    const entetes: Record<string, string> = { Accept: 'application/json' };
    if (jeton) entetes.Authorization = `Bearer ${jeton}`;
    if (corps !== undefined) entetes['Content-Type'] = 'application/json';
    const requete: RequestInit = { method: methode, headers: entetes, body: corps === undefined ? undefined : JSON.stringify(corps), cache: 'no-store' };
    try {
      return await demanderAvecDelai(`${origine}${chemin}`, requete, delaiAppel ?? delaiMs, lireReponse);
    } catch {
      return ECHEC_RESEAU;
    }
  };
}
