// A module screen's change turned into a waiting change, and what the screen is told afterwards.
import type { BilanRejeu } from './rejeu';
import { MESSAGES, type ChangementEnAttente } from './protocole';

/** What the module screen hands over (the same shape as its external change); an upsert without
 *  `base_version` is a creation. */
export type ChangementEcran =
  | { type: 'upsert'; table: string; record: Record<string, unknown>; base_version?: number }
  | { type: 'delete'; table: string; id: string };

export interface ResultatEnvoi {
  ok: boolean;
  horsLigne?: boolean;
  conflit?: boolean;
  record?: Record<string, unknown>;
  message?: string;
}

export function construireChangement(
  ch: ChangementEcran,
  compteId: string,
  nouvelUuid: () => string,
  maintenant: string,
): ChangementEnAttente {
  if (ch.type === 'delete') {
    return { op_uuid: nouvelUuid(), type: 'delete', table: ch.table, id: ch.id, cree_le: maintenant, compte_id: compteId };
  }
  const op = typeof ch.record.op_uuid === 'string' && ch.record.op_uuid ? ch.record.op_uuid : nouvelUuid();
  const c: ChangementEnAttente = {
    op_uuid: op,
    type: 'upsert',
    table: ch.table,
    record: { ...ch.record, op_uuid: op },
    id: String(ch.record.id ?? ''),
    cree_le: maintenant,
    compte_id: compteId,
  };
  // A creation starts from no version at all: sent with base 0, it cannot overwrite a record that
  // already exists on the owner's device (409), even when replayed after the server has forgotten
  // its operation id.
  c.base_version = typeof ch.base_version === 'number' ? ch.base_version : 0;
  return c;
}

/** The screen's answer for change `c` after the replay that carried it. */
export function issueVersResultat(c: ChangementEnAttente, bilan: BilanRejeu): ResultatEnvoi {
  const enAttente = (message: string): ResultatEnvoi => ({ ok: true, horsLigne: true, record: c.record, message });
  const issue = bilan.issues.get(c.op_uuid);
  if (!issue) {
    if (bilan.arret === 'revoque' || bilan.arret === 'session') return { ok: false, message: bilan.erreurRevocation || MESSAGES.revoqueEnvoi };
    return enAttente(MESSAGES.brouillonHorsLigne);
  }
  if (issue.ok) return { ok: true, record: issue.record ?? c.record };
  if ('attente' in issue) return enAttente(MESSAGES.attenteConflit);
  if ('horsLigne' in issue) return enAttente(MESSAGES.brouillonHorsLigne);
  if ('revoque' in issue) return { ok: false, message: issue.erreur || MESSAGES.revoqueEnvoi };
  if ('conflit' in issue && issue.current) return { ok: false, conflit: true, message: MESSAGES.conflitDetecte };
  return { ok: false, message: issue.erreur || MESSAGES.refusMaitre };
}
