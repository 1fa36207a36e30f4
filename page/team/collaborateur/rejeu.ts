// One replay of an account's waiting changes, oldest first. A change leaves the stored list only
// when the server accepted it or refused it for good; a conflict keeps it (the user settles it),
// and so does every later change of the same record, which was built on top of it.
import type { ConflitSync, Fiche } from '../../core/store';
import type { StockageSimple } from '../../core/stockage/stockage';
import { fileDuCompte, idCible, retirerDeLaFile } from './fileHorsLigne';
import { corpsChangement, lireReponseChangement, type ChangementEnAttente, type ResultatChangement } from './protocole';
import { ROUTES_WIFI } from './routes';
import type { Transport } from './transport';

export interface ContexteRejeu {
  transport: Transport;
  stockage: StockageSimple | null;
  jeton: string;
  compteId: string;
  /** False once the session this replay runs under has ended (sign-out, revocation). */
  sessionValide(): boolean;
  /** Operations whose conflict already waits for the user's choice: not sent again meanwhile. */
  retenues: { has(op: string): boolean };
}

/** What became of one operation: the server's answer, or `attente` when it was held back. */
export type IssueEnvoi = ResultatChangement | { ok: false; attente: 'conflit' };

export interface BilanRejeu {
  issues: Map<string, IssueEnvoi>;
  /** Why sending stopped early, if it did. */
  arret: 'horsLigne' | 'revoque' | 'session' | null;
  /** The server's sentence when it ended the session. */
  erreurRevocation?: string;
  /** The conflicts raised, by the operation that met them. */
  conflits: Map<string, ConflitSync>;
  /** At least one answer came from the server. */
  joint: boolean;
}

const cleFiche = (table: string, id: string) => `${table}\u0000${id}`;

/**
 * A conflict whose current record carries this very operation: the owner's device took the change
 * earlier (its answer was lost) and has forgotten the operation id since. It is accepted, not a conflict.
 */
function dejaPrise(c: ChangementEnAttente, r: ResultatChangement): ResultatChangement {
  if ('conflit' in r && r.current && r.current.op_uuid === c.op_uuid) return { ok: true, record: r.current, idempotent: true };
  return r;
}

export async function rejouerFile(ctx: ContexteRejeu): Promise<BilanRejeu> {
  const bilan: BilanRejeu = { issues: new Map(), arret: null, conflits: new Map(), joint: false };
  const file = fileDuCompte(ctx.stockage, ctx.compteId);
  const bloquees = new Set<string>();
  for (const c of file) {
    if (!ctx.sessionValide()) {
      bilan.arret = 'session';
      break;
    }
    const cle = cleFiche(c.table, idCible(c));
    if (bloquees.has(cle) || ctx.retenues.has(c.op_uuid)) {
      bloquees.add(cle);
      bilan.issues.set(c.op_uuid, { ok: false, attente: 'conflit' });
      continue;
    }
    const r = dejaPrise(c, lireReponseChangement(await ctx.transport({ methode: 'POST', chemin: ROUTES_WIFI.changement, corps: corpsChangement(c), jeton: ctx.jeton })));
    bilan.issues.set(c.op_uuid, r);
    if ('horsLigne' in r) {
      bilan.arret = 'horsLigne';
      break;
    }
    bilan.joint = true;
    if ('revoque' in r) {
      bilan.arret = 'revoque';
      bilan.erreurRevocation = r.erreur;
      break;
    }
    if ('conflit' in r && r.current && c.type === 'upsert' && c.record) {
      bloquees.add(cle);
      bilan.conflits.set(c.op_uuid, { id: idCible(c), table: c.table, local: c.record as Fiche, distant: r.current as Fiche, source: 'wifi' });
      continue;
    }
    // Accepted, or refused for good (role, bad request, a conflict the server could not describe):
    // it leaves the list as stored now, at once, so that a reload does not send it again; changes
    // queued meanwhile stay.
    retirerDeLaFile(ctx.stockage, new Set([c.op_uuid]));
  }
  return bilan;
}
