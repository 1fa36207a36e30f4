// The host's answers read into each command's result, once, here: a JSON text is parsed, and every key
// is checked so that what is missing or of another type takes its default instead of reaching a screen.
import type { Compte } from '../core/comptes/compte';
import type { Mutation, TirageMutations } from '../core/partage/mutation';
import type { SessionWifi } from '../core/partage/session';
import { STATUT_PARTAGE_DEFAUT, type StatutPartage } from '../core/partage/statut';
import type { CommandeHote, ReponseHoteInstallation, ReponseManifeste, ResultatDelta, ResultatHote, ResultatEnvoiInstantane } from './commandesHote';

/** A result that is a JSON text, parsed (throws when it is not JSON); any other result returned as it is. */
export function lireResultatJson<T = unknown>(resultat: unknown): T {
  return (typeof resultat === 'string' ? JSON.parse(resultat) : resultat) as T;
}

function champs(valeur: unknown): Record<string, unknown> {
  return valeur && typeof valeur === 'object' ? (valeur as Record<string, unknown>) : {};
}

/** A JSON answer, or null when the text is not JSON. */
function jsonOuNull(brute: unknown): unknown {
  try {
    return lireResultatJson(brute);
  } catch {
    return null;
  }
}

const texte = (v: unknown): string => (typeof v === 'string' ? v : '');

/** The host's fetch result `{status, body, error}`: anything unreadable is status 0. */
export function lireReponseManifeste(brute: unknown): ReponseManifeste {
  const o = champs(jsonOuNull(brute));
  const status = typeof o.status === 'number' && Number.isInteger(o.status) && o.status > 0 ? o.status : 0;
  return { status, body: texte(o.body) };
}

/** Anything but a JSON object with `ok` true is a failure. */
export function lireReponseInstallation(brute: unknown): ReponseHoteInstallation {
  const o = champs(jsonOuNull(brute));
  return { ok: o.ok === true, path: texte(o.path), sha256: texte(o.sha256), message: texte(o.message) };
}

export function lireResultatEnvoiInstantane(brute: unknown): ResultatEnvoiInstantane {
  const o = champs(lireResultatJson(brute));
  return typeof o.revision === 'number' ? { ok: o.ok === true, revision: o.revision } : { ok: o.ok === true };
}

/** A delta's answer: anything but `ok` true is a failure; `entier_requis` asks for the whole snapshot. */
export function lireResultatDelta(brute: unknown): ResultatDelta {
  const o = champs(jsonOuNull(brute));
  const lu: ResultatDelta = { ok: o.ok === true, entierRequis: o.entier_requis === true };
  if (typeof o.revision === 'number') lu.revision = o.revision;
  return lu;
}

/** A drain answer read key by key: what is missing or of another type counts as empty. */
export function lireTirage(brute: unknown): TirageMutations {
  const t = champs(lireResultatJson(brute));
  return {
    mutations: Array.isArray(t.mutations) ? (t.mutations as Mutation[]) : [],
    comptes_maj: Array.isArray(t.comptes_maj) ? (t.comptes_maj as Compte[]) : null,
    invitations_maj: Array.isArray(t.invitations_maj) ? t.invitations_maj : null,
    sessions: Array.isArray(t.sessions) ? (t.sessions as SessionWifi[]) : undefined,
    revision: typeof t.revision === 'number' ? t.revision : undefined,
  };
}

/** A status answer read key by key: a key missing or of the wrong type takes its default; null when it is no object. */
export function lireStatut(brute: unknown): StatutPartage | null {
  const brut: unknown = lireResultatJson(brute);
  if (!brut || typeof brut !== 'object' || Array.isArray(brut)) return null;
  const s = brut as Partial<Record<keyof StatutPartage, unknown>>;
  return {
    actif: s.actif === true,
    ip: typeof s.ip === 'string' ? s.ip : STATUT_PARTAGE_DEFAUT.ip,
    port: typeof s.port === 'number' ? s.port : STATUT_PARTAGE_DEFAUT.port,
    url_base: typeof s.url_base === 'string' ? s.url_base : '',
    sessions: Array.isArray(s.sessions) ? s.sessions.filter((x): x is Record<string, unknown> => !!x && typeof x === 'object') : [],
    revision: typeof s.revision === 'number' ? s.revision : 0,
  };
}

const rien = (): void => undefined;

/** One reader per command. */
export const LECTEURS_HOTE: { readonly [C in CommandeHote]: (brute: unknown) => ResultatHote<C> } = {
  enregistrer_fichier_local: (brute) => (typeof brute === 'string' ? brute : String(brute ?? '')),
  ouvrir_url_externe: rien,
  verifier_manifeste_maj_http: lireReponseManifeste,
  telecharger_et_lancer_maj_exe: lireReponseInstallation,
  imprimer_page: rien,
  demarrer_serveur_wifi: lireStatut,
  arreter_serveur_wifi: rien,
  etat_serveur_wifi: lireStatut,
  maj_snapshot_wifi: lireResultatEnvoiInstantane,
  appliquer_delta_wifi: lireResultatDelta,
  tirer_mutations_wifi: lireTirage,
  revoquer_session_wifi: rien,
};
