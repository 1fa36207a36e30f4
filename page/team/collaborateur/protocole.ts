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

/** A deletion as the server reports it: the record (table, id) is gone. */
export interface MarqueSuppression {
  table: string;
  id: string;
}

/** The whole snapshot: it replaces what the phone holds. */
export interface InstantaneEntier {
  ok: true;
  forme: 'entier';
  revision: number;
  structure: Record<string, unknown>;
  compte: CompteDistant | null;
  tables: Tables | null;
}

/** What changed after `depuis`: records written since as they stand now, deletions as marks;
 *  `structure` only when it changed. */
export interface InstantaneDelta {
  ok: true;
  forme: 'delta';
  revision: number;
  depuis: number;
  structure: Record<string, unknown> | null;
  compte: CompteDistant | null;
  tables: Tables;
  tombstones: MarqueSuppression[];
}

/** Read with `depuis`: the server still holds the revision this device has. */
export interface InstantaneInchange {
  ok: true;
  forme: 'inchange';
  revision: number;
}

/** A failed read; `illisible` when the server answered something that cannot be laid over the tables. */
export type EchecInstantane = { ok: false; revoque?: boolean; illisible?: boolean; erreur: string };

export type ResultatInstantane = InstantaneEntier | InstantaneDelta | InstantaneInchange | EchecInstantane;

/** Longest wait a phone asks the server to hold its read for a change, in seconds. */
export const ATTENTE_LECTURE_S = 25;

const revisionPositive = (v: unknown): v is number => Number.isSafeInteger(v) && (v as number) > 0;

/**
 * The snapshot read; with the revision this device holds, the server sends only what changed since
 * (or that nothing did), and with `attendreS` it holds the read until something changes.
 */
export function cheminInstantane(depuis?: number, attendreS?: number): string {
  if (depuis === undefined || !revisionPositive(depuis)) return ROUTES_WIFI.instantane;
  const attente = attendreS !== undefined && revisionPositive(attendreS) ? `&attendre=${attendreS}` : '';
  return `${ROUTES_WIFI.instantane}?depuis=${depuis}${attente}`;
}

const estObjet = (v: unknown): v is Record<string, unknown> => !!v && typeof v === 'object' && !Array.isArray(v);
const idValide = (v: unknown): v is string => typeof v === 'string' && v !== '';

function lireTablesEntieres(v: unknown): Tables | null {
  if (!v || typeof v !== 'object') return null;
  const tables: Tables = {};
  for (const [nom, lignes] of Object.entries(v as Record<string, unknown>)) {
    if (Array.isArray(lignes)) tables[nom] = lignes.filter(estObjet).map(nettoyerFiche);
  }
  return tables;
}

/** The delta's parts, each checked whole: one record or mark that cannot be laid over the tables
 *  rejects the answer (null), so a bad answer never changes part of what the phone holds. */
function lireDelta(corps: Record<string, unknown>): InstantaneDelta | null {
  const { revision, depuis } = corps;
  if (!revisionPositive(revision) || !revisionPositive(depuis) || depuis >= revision) return null;
  if (!estObjet(corps.tables)) return null;
  const tables: Tables = {};
  for (const [nom, lignes] of Object.entries(corps.tables)) {
    if (!nom || !Array.isArray(lignes)) return null;
    if (!lignes.every((l) => estObjet(l) && idValide(l.id))) return null;
    tables[nom] = (lignes as Record<string, unknown>[]).map(nettoyerFiche);
  }
  const marques = corps.tombstones ?? [];
  if (!Array.isArray(marques) || !marques.every((t) => estObjet(t) && idValide(t.table) && idValide(t.id))) return null;
  if (corps.structure !== undefined && !estObjet(corps.structure)) return null;
  if (corps.compte !== undefined && !estObjet(corps.compte)) return null;
  return {
    ok: true,
    forme: 'delta',
    revision,
    depuis,
    structure: corps.structure === undefined ? null : (corps.structure as Record<string, unknown>),
    compte: corps.compte === undefined ? null : (corps.compte as CompteDistant),
    tables,
    tombstones: (marques as Record<string, string>[]).map((t) => ({ table: t.table, id: t.id })),
  };
}

export function lireReponseInstantane(r: IssueHttp): ResultatInstantane {
  if (r === ECHEC_RESEAU) return { ok: false, erreur: MESSAGES.reseauLecture };
  const corps = objet(r.corps);
  if (r.statut === 401 || r.statut === 403) return { ok: false, revoque: true, erreur: erreurDe(corps, MESSAGES.sessionLecture) };
  if (corps.ok !== true) return { ok: false, erreur: erreurDe(corps, MESSAGES.reseauLecture) };
  const illisible: EchecInstantane = { ok: false, illisible: true, erreur: MESSAGES.reseauLecture };
  if (corps.inchange === true) return revisionPositive(corps.revision) ? { ok: true, forme: 'inchange', revision: corps.revision } : illisible;
  if (corps.depuis !== undefined) return lireDelta(corps) ?? illisible;
  const compte = corps.compte && typeof corps.compte === 'object' ? (corps.compte as CompteDistant) : null;
  return { ok: true, forme: 'entier', revision: Number(corps.revision) || 0, structure: objet(corps.structure), compte, tables: lireTablesEntieres(corps.tables) };
}

/**
 * The server's tables after a delta: each record written since replaces the one with its id where
 * it stands, or comes last (where the server adds it, in the order the delta lists them); each mark
 * removes its record unless the delta also writes it (it exists now, so a whole read would show it).
 * Tables the delta does not touch are shared, not copied.
 */
export function appliquerDelta(tables: Tables, delta: Pick<InstantaneDelta, 'tables' | 'tombstones'>): Tables {
  const resultat: Tables = { ...tables };
  const ecrites = new Map<string, Set<string>>();
  for (const [nom, fiches] of Object.entries(delta.tables)) ecrites.set(nom, new Set(fiches.map((f) => String(f.id))));
  const retirees = new Map<string, Set<string>>();
  for (const t of delta.tombstones) {
    if (!resultat[t.table] || ecrites.get(t.table)?.has(t.id)) continue;
    let ids = retirees.get(t.table);
    if (!ids) retirees.set(t.table, (ids = new Set()));
    ids.add(t.id);
  }
  for (const [nom, ids] of retirees) resultat[nom] = resultat[nom].filter((l) => !ids.has(String(l.id ?? '')));
  for (const [nom, fiches] of Object.entries(delta.tables)) {
    const lignes = [...(resultat[nom] ?? [])];
    const positions = new Map<string, number>();
    lignes.forEach((l, i) => {
      const id = String(l.id ?? '');
      if (!positions.has(id)) positions.set(id, i);
    });
    for (const f of fiches) {
      const id = String(f.id);
      const i = positions.get(id);
      if (i !== undefined) lignes[i] = f;
      else positions.set(id, lignes.push(f) - 1);
    }
    resultat[nom] = lignes;
  }
  return resultat;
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
