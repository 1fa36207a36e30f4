// What a collaborator page and the owner's sharing server say to each other, and how each answer
// is read. Pure: the HTTP calls themselves are in ./transport.ts.
import { nettoyerFiche } from './nettoyage';
import { ROUTES_WIFI } from './routes';

/** One change as the server takes it (body of `ROUTES_WIFI.changement`). */
export interface RequeteChangement {
  op_uuid: string;
  type: 'upsert' | 'delete';
  table: string;
  record?: Record<string, unknown>;
  id?: string;
  base_version?: number;
  cree_le: string;
  /** Set only when the user settled a conflict by keeping this device's version. */
  force?: boolean;
}

/** A change waiting in this browser, with the account that made it: it is sent only under that
 *  account's session, so the owner's journal never credits it to someone else. */
export interface ChangementEnAttente extends RequeteChangement {
  compte_id: string;
}

/** The account as the server sends it (secrets left out). */
export type CompteDistant = Record<string, unknown> & { id?: string; identifiant?: string; nom_complet?: string; role?: string };

export type Tables = Record<string, Record<string, unknown>[]>;

/** An HTTP answer: status, content type and the body read as JSON (null when it is not JSON). */
export interface ReponseHttp {
  statut: number;
  typeContenu: string;
  corps: unknown;
}

/** The network failed (no answer at all). */
export const ECHEC_RESEAU = 'reseau' as const;
export type IssueHttp = ReponseHttp | typeof ECHEC_RESEAU;

export const MESSAGES = {
  reseauLecture: 'Réseau Wi-Fi temporairement inaccessible.',
  sessionLecture: 'Session expirée ou révoquée par le Propriétaire.',
  sessionChangement: 'Session révoquée ou expirée.',
  roleRefuse: 'Action refusée pour votre rôle.',
  conflitVersion: 'Conflit de version.',
  horsLigne: 'Hors ligne : opération mise en attente de synchronisation.',
  sessionInactive: 'Session Wi-Fi non active.',
  revoqueEnvoi: 'Session révoquée ou expirée par le Propriétaire.',
  revoqueRafraichissement: 'Votre session a été révoquée ou a expiré.',
  brouillonHorsLigne: 'Hors ligne : opération mise en brouillon local et sera synchronisée au retour du Wi-Fi.',
  /** The change waits behind an earlier one of the same record whose conflict is not settled yet. */
  attenteConflit: "Opération mise en attente : un conflit de version sur cette fiche reste à arbitrer.",
  conflitDetecte: 'Conflit de version détecté (HTTP 409) : choisissez la version à conserver.',
  refusMaitre: "Action refusée par l'appareil maître.",
  /** The browser's storage is full: the change could be kept in no waiting list. */
  memoirePleine:
    "Mémoire du navigateur pleine sur cet appareil : modification non enregistrée (aucun brouillon local possible). Libérez de l'espace sur l'appareil puis réessayez.",
  /** Storage full, but the owner's device took the change at once. */
  envoiDirect: "Mémoire du navigateur pleine sur cet appareil : modification envoyée directement à l'appareil maître, sans brouillon local.",
  deconnecte: "Vous avez été déconnecté de l'équipe.",
  inactivite: "Session Wi-Fi expirée après 5 minutes d'inactivité.",
  arrierePlan: "Session Wi-Fi fermée après 5 minutes d'inactivité.",
} as const;

export const objet = (v: unknown): Record<string, unknown> =>
  v && typeof v === 'object' && !Array.isArray(v) ? (v as Record<string, unknown>) : {};

const texte = (v: unknown): string => (typeof v === 'string' ? v : '');

/** The body's French sentence, or `defaut`. */
export function erreurDe(corps: unknown, defaut: string): string {
  return texte(objet(corps).erreur) || defaut;
}

export type ResultatInstantane =
  | { ok: true; revision: number; structure: Record<string, unknown>; compte: CompteDistant | null; tables: Tables | null }
  /** Read with `depuis`: the server still holds the revision this device has. */
  | { ok: true; revision: number; inchange: true }
  | { ok: false; revoque?: boolean; erreur: string };

/** The snapshot read; with the revision this device holds, an unchanged snapshot is not sent again. */
export function cheminInstantane(depuis?: number): string {
  return depuis !== undefined && Number.isSafeInteger(depuis) && depuis > 0 ? `${ROUTES_WIFI.instantane}?depuis=${depuis}` : ROUTES_WIFI.instantane;
}

export function lireReponseInstantane(r: IssueHttp): ResultatInstantane {
  if (r === ECHEC_RESEAU) return { ok: false, erreur: MESSAGES.reseauLecture };
  const corps = objet(r.corps);
  if (r.statut === 401 || r.statut === 403) return { ok: false, revoque: true, erreur: erreurDe(corps, MESSAGES.sessionLecture) };
  if (corps.ok !== true) return { ok: false, erreur: erreurDe(corps, MESSAGES.reseauLecture) };
  if (corps.inchange === true && Number.isSafeInteger(corps.revision)) return { ok: true, revision: corps.revision as number, inchange: true };
  const compte = corps.compte && typeof corps.compte === 'object' ? (corps.compte as CompteDistant) : null;
  let tables: Tables | null = null;
  if (corps.tables && typeof corps.tables === 'object') {
    tables = {};
    for (const [nom, lignes] of Object.entries(corps.tables as Record<string, unknown>)) {
      if (Array.isArray(lignes)) tables[nom] = lignes.filter((l): l is Record<string, unknown> => !!l && typeof l === 'object' && !Array.isArray(l)).map(nettoyerFiche);
    }
  }
  return { ok: true, revision: Number(corps.revision) || 0, structure: objet(corps.structure), compte, tables };
}

export type ResultatChangement =
  | { ok: true; record?: Record<string, unknown>; idempotent: boolean }
  | { ok: false; revoque: true; erreur: string }
  | { ok: false; conflit: true; current: Record<string, unknown> | null; erreur: string }
  | { ok: false; horsLigne: true; erreur: string }
  | { ok: false; refuse: true; erreur: string };

export function lireReponseChangement(r: IssueHttp): ResultatChangement {
  if (r === ECHEC_RESEAU) return { ok: false, horsLigne: true, erreur: MESSAGES.horsLigne };
  const corps = objet(r.corps);
  if (r.statut === 401) return { ok: false, revoque: true, erreur: erreurDe(corps, MESSAGES.sessionChangement) };
  if (r.statut === 403) return { ok: false, refuse: true, erreur: erreurDe(corps, MESSAGES.roleRefuse) };
  if (r.statut === 409) {
    const current = corps.current && typeof corps.current === 'object' && !Array.isArray(corps.current) ? nettoyerFiche(corps.current as Record<string, unknown>) : null;
    return { ok: false, conflit: true, current, erreur: erreurDe(corps, MESSAGES.conflitVersion) };
  }
  if (r.statut >= 200 && r.statut < 300 && corps.ok === true) {
    const record = corps.record && typeof corps.record === 'object' && !Array.isArray(corps.record) ? nettoyerFiche(corps.record as Record<string, unknown>) : undefined;
    return { ok: true, record, idempotent: corps.idempotent === true };
  }
  // A server that answers without a JSON verdict (a proxy page, a cut answer) has not said yes.
  if (!(r.statut >= 400 && r.statut < 500)) return { ok: false, horsLigne: true, erreur: MESSAGES.horsLigne };
  return { ok: false, refuse: true, erreur: erreurDe(corps, MESSAGES.refusMaitre) };
}

/** The body sent for a queued change: the account tag stays on this device. */
export function corpsChangement(c: ChangementEnAttente): RequeteChangement {
  const { compte_id: _compte, ...requete } = c;
  return { ...requete, force: c.force === true };
}
