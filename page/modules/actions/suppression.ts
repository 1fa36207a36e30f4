// Deleting records: from the local store in one transaction, or change by change on the owner's device.
import { supprimerFiches } from '../../core/store/suppression';
import type { ChangementExterne, ResultatMutationExterne } from '../types';
import type { IssueOperation } from './enregistrement';

export interface DemandeSuppression {
  table: string;
  ids: readonly string[];
  utilisateur: string;
  collaborateur: boolean;
  onMutationExterne?: (c: ChangementExterne) => Promise<ResultatMutationExterne>;
}

export const messageSupprimes = (n: number): string => `${n} élément(s) supprimé(s) définitivement.`;

export interface IssueSuppression extends IssueOperation {
  /** Ids actually deleted (or queued offline), in order. */
  supprimes: string[];
}

export async function appliquerSuppression(d: DemandeSuppression): Promise<IssueSuppression> {
  const supprimes: string[] = [];
  try {
    if (!d.collaborateur) {
      await supprimerFiches(d.table, d.ids, d.utilisateur);
      return { ok: true, message: messageSupprimes(d.ids.length), supprimes: [...d.ids] };
    }
    if (!d.onMutationExterne) return { ok: false, message: 'Suppression non appliquée.', supprimes: [] };
    // One change per record, in order; changes sent before a refusal stand.
    for (const id of d.ids) {
      const r = await d.onMutationExterne({ type: 'delete', table: d.table, id });
      if (!(r.ok || r.horsLigne)) {
        return { ok: false, message: r.message || "Suppression refusée par l'appareil maître.", supprimes };
      }
      supprimes.push(id);
    }
    return { ok: true, message: messageSupprimes(d.ids.length), supprimes };
  } catch (e) {
    return { ok: false, message: `Suppression non appliquée. ${e instanceof Error ? e.message : String(e)}`, supprimes };
  }
}
