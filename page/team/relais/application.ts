// Writing the changes a drain hands over into the owner's store, each one on its own: a change the
// store refuses is journalled and skipped, and the others are still written. Every write goes
// through the record store, which journals it under the collaborator who made it.
import { db, estTableModule } from '../../core/db';
import { journaliser } from '../../core/journal/ajout';
import type { Mutation } from '../../core/partage/mutation';
import { cleTombstone, enregistrerFiche, lireTombstones, supprimerFiches } from '../../core/store';
import { texteErreur } from '../../hote/pont';

export const AUTEUR_PAR_DEFAUT = 'collab_wifi';

export interface BilanApplication {
  /** Changes written (a replayed operation the store already holds counts here: nothing is written twice). */
  appliquees: number;
  /** Not a change this device knows how to apply (unknown type, missing record or id). */
  ignorees: number;
  /** Refused by the store: journalled, not written. */
  refusees: number;
}

type Operation = { type: 'upsert'; table: string; cle: string; record: Record<string, unknown> } | { type: 'delete'; table: string; cle: string; id: string };

function auteur(m: Mutation): string {
  return typeof m.utilisateur === 'string' && m.utilisateur.trim() !== '' ? m.utilisateur : AUTEUR_PAR_DEFAUT;
}

function lireOperation(m: unknown): Operation | null {
  if (!m || typeof m !== 'object') return null;
  const x = m as Mutation;
  if (typeof x.table !== 'string') return null;
  if (x.type === 'upsert' && x.record && typeof x.record === 'object' && !Array.isArray(x.record)) {
    return { type: 'upsert', table: x.table, cle: cleTombstone({ table: x.table, id: String(x.record.id ?? '') }), record: x.record };
  }
  if (x.type === 'delete' && typeof x.id === 'string' && x.id !== '') {
    return { type: 'delete', table: x.table, cle: cleTombstone({ table: x.table, id: x.id }), id: x.id };
  }
  return null;
}

/**
 * Deletes this store already holds: the record is gone and its tombstone is there. The server
 * hands a drain over again when its confirmation was lost (host stopped before the next drain);
 * such a delete must not be journalled a second time.
 */
async function suppressionsDejaFaites(operations: readonly (Operation | null)[]): Promise<Set<string>> {
  const suppressions = operations.filter((o): o is Extract<Operation, { type: 'delete' }> => o?.type === 'delete' && estTableModule(o.table));
  if (suppressions.length === 0) return new Set();
  const marquees = new Set((await lireTombstones()).map(cleTombstone));
  const faites = new Set<string>();
  for (const s of suppressions) {
    if (marquees.has(s.cle) && (await db.tableModule(s.table).get(s.id)) === undefined) faites.add(s.cle);
  }
  return faites;
}

export async function appliquerMutations(mutations: readonly unknown[]): Promise<BilanApplication> {
  const operations = mutations.map(lireOperation);
  const faites = await suppressionsDejaFaites(operations);
  const bilan: BilanApplication = { appliquees: 0, ignorees: 0, refusees: 0 };
  const touchees = new Set<string>();
  // All started in order without waiting: the store keeps their call order and groups the saves
  // of one table into one transaction, each save still settling on its own.
  const issues: Array<{ m: Mutation; op: Operation; issue: Promise<unknown> }> = [];
  operations.forEach((op, i) => {
    if (!op) {
      bilan.ignorees++;
      return;
    }
    const m = mutations[i] as Mutation;
    if (op.type === 'delete' && faites.has(op.cle) && !touchees.has(op.cle)) {
      bilan.appliquees++;
      return;
    }
    touchees.add(op.cle);
    const issue = op.type === 'upsert' ? enregistrerFiche(op.table, op.record, auteur(m)) : supprimerFiches(op.table, [op.id], auteur(m));
    issues.push({ m, op, issue });
  });
  const reglees = await Promise.allSettled(issues.map((x) => x.issue));
  for (let i = 0; i < reglees.length; i++) {
    const r = reglees[i];
    if (r.status === 'fulfilled') {
      bilan.appliquees++;
      continue;
    }
    bilan.refusees++;
    const { m, op } = issues[i];
    const cible = `${op.table}:${op.type === 'delete' ? op.id : String(op.record.id ?? '')}`.slice(0, 200);
    try {
      await journaliser(auteur(m).slice(0, 200), 'MUTATION_WIFI_REFUSEE', cible, texteErreur(r.reason).slice(0, 300));
    } catch {
      // Counted all the same; the journal's own failure has nowhere better to go.
    }
  }
  return bilan;
}
