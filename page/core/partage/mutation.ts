// A collaborator's change as the sharing server queues it, and the drain that hands the queue over.
import type { Compte } from '../comptes/compte';
import type { SessionWifi } from './session';

export interface Mutation {
  op_uuid: string;
  type: 'upsert' | 'delete' | string;
  table: string;
  /** Upsert: the whole record as the server stored it. */
  record?: Record<string, unknown>;
  /** Delete: the record's id. */
  id?: string;
  /** The collaborator's identifier. */
  utilisateur?: string;
}

/** What one drain hands to the owner's page. */
export interface TirageMutations {
  mutations: Mutation[];
  /** The server's whole account list when a collaborator changed it (first access), else null. */
  comptes_maj: Compte[] | null;
  /** The server's whole invitation list when a status changed there, else null. */
  invitations_maj: unknown[] | null;
  sessions?: SessionWifi[];
  revision?: number;
}
