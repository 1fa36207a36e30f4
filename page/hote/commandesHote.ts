// Every command the desktop host answers, by the name the page calls it with, with its arguments and
// the result the page reads from the host's answer. The host checks that the commands it registers
// are exactly these names (host/tests/page_commands_test.cpp): a name added or renamed on one side
// only fails that test.
import type { Orientation } from '../core/orientation';
import type { TirageMutations } from '../core/partage/mutation';
import type { StatutPartage } from '../core/partage/statut';

export const COMMANDES_HOTE = [
  'enregistrer_fichier_local',
  'ouvrir_url_externe',
  'verifier_manifeste_maj_http',
  'telecharger_et_lancer_maj_exe',
  'imprimer_page',
  'demarrer_serveur_wifi',
  'arreter_serveur_wifi',
  'etat_serveur_wifi',
  'maj_snapshot_wifi',
  'appliquer_delta_wifi',
  'tirer_mutations_wifi',
  'revoquer_session_wifi',
] as const;

export type CommandeHote = (typeof COMMANDES_HOTE)[number];

/** An HTTP answer as text: status 0 when none came. */
export interface ReponseManifeste {
  status: number;
  body: string;
}

/** What the host's download-and-start command answers. */
export interface ReponseHoteInstallation {
  ok: boolean;
  path: string;
  sha256: string;
  message: string;
}

/** The server's answer to a snapshot push; `revision` absent when it did not say. */
export interface ResultatEnvoiInstantane {
  ok: boolean;
  revision?: number;
}

/** A table's changes in a delta: records written, and ids removed. */
export interface OperationsTableDelta {
  upserts?: object[];
  suppressions?: string[];
}

/** The owner's changes since its last confirmed push (`base`); each list only when it changed. */
export interface DeltaProprietaire {
  base: number;
  tables?: Record<string, OperationsTableDelta>;
  tombstones?: object[];
  comptes?: object[];
  invitations?: object[];
  structure?: object;
}

/** The server's answer to a delta: `entierRequis` when it needs the whole snapshot instead. */
export interface ResultatDelta {
  ok: boolean;
  revision?: number;
  entierRequis: boolean;
}

/** Changes handed over but not stored yet: the server keeps them in view and hands them over again. */
interface EnAttente {
  en_attente?: string[];
}

type SansArgument = Record<string, never>;

/** Each command's arguments and the result the page reads from its answer. */
export interface SignaturesHote {
  /** Result: the path of the written file. */
  enregistrer_fichier_local: {
    arguments: { dossierApp: string; nomFichier: string; contenuBase64: string; ouvrirApres: boolean };
    resultat: string;
  };
  ouvrir_url_externe: { arguments: { url: string }; resultat: void };
  verifier_manifeste_maj_http: { arguments: { url: string }; resultat: ReponseManifeste };
  telecharger_et_lancer_maj_exe: {
    arguments: { url: string; nomFichier: string; sha256Attendu: string };
    resultat: ReponseHoteInstallation;
  };
  imprimer_page: {
    arguments: { htmlImprimable: string; nomTache: string; orientation: Orientation; margeMm: number };
    resultat: void;
  };
  /** Result: null when the answer is no status. */
  demarrer_serveur_wifi: { arguments: { port: number; snapshotJson: string }; resultat: StatutPartage | null };
  arreter_serveur_wifi: { arguments: SansArgument; resultat: void };
  etat_serveur_wifi: { arguments: SansArgument; resultat: StatutPartage | null };
  maj_snapshot_wifi: { arguments: { snapshotJson: string } & EnAttente; resultat: ResultatEnvoiInstantane };
  appliquer_delta_wifi: { arguments: DeltaProprietaire & EnAttente; resultat: ResultatDelta };
  tirer_mutations_wifi: { arguments: EnAttente; resultat: TirageMutations };
  /** With `compte_id`, every session of that account ends too. */
  revoquer_session_wifi: { arguments: { token: string; compte_id?: string }; resultat: void };
}

export type ArgumentsHote<C extends CommandeHote> = SignaturesHote[C]['arguments'];
export type ResultatHote<C extends CommandeHote> = SignaturesHote[C]['resultat'];

// The map's commands are exactly the list's: a name on one side only does not compile.
type Egaux<A, B> = [A] extends [B] ? ([B] extends [A] ? true : false) : false;
export const SIGNATURES_COMPLETES: Egaux<keyof SignaturesHote, CommandeHote> = true;
