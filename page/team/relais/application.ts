// Writing the changes a drain hands over into the owner's store, each one on its own: a change the
// store refuses is journalled and skipped, and the others are still written. A change that fails
// in storage (a failed write, a full disk, an aborted transaction) is neither: it is handed back
// to be written at the next cycle. Every write goes through the record store, which journals it
// under the collaborator who made it.
import { journaliser } from '../../core/journal/ajout';
import type { Mutation } from '../../core/partage/mutation';
import { ajouterOperationsRecues, lireOperationsRecues } from '../../core/partage/operationsRecues';
import { cleTombstone, defautBornesMutation, DonneesRefusees, enregistrerFiche, supprimerFiches } from '../../core/store';
import { reparerSubstituts } from '../../core/texte';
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

export interface IssueApplication {
  bilan: BilanApplication;
  /** Changes a storage failure kept out of the store, in their order: neither taken nor refused. */
  aReprendre: unknown[];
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

export async function appliquerMutations(mutations: readonly unknown[]): Promise<BilanApplication> {
  return (await appliquerTirage(mutations)).bilan;
}

/** Only the store's own checks refuse a change; any other failure is the storage's. */
const estRefus = (e: unknown): boolean => e instanceof DonneesRefusees;

export async function appliquerTirage(recus: readonly unknown[]): Promise<IssueApplication> {
  // Lone surrogates from elsewhere would make every later snapshot unreadable to the server.
  const mutations = recus.map(reparerSubstituts);
  const operations = mutations.map(lireOperation);
  const recues = await lireOperationsRecues();
  const bilan: BilanApplication = { appliquees: 0, ignorees: 0, refusees: 0 };
  // All started in order without waiting: the store keeps their call order and groups the saves
  // of one table into one transaction, each save still settling on its own.
  const issues: Array<{ m: Mutation; op: Operation; issue: Promise<unknown> }> = [];
  operations.forEach((op, i) => {
    if (!op) {
      bilan.ignorees++;
      return;
    }
    const m = mutations[i] as Mutation;
    const opUuid = typeof m.op_uuid === 'string' ? m.op_uuid : '';
    if (opUuid !== '' && recues.has(opUuid)) {
      bilan.appliquees++;
      return;
    }
    // Bounds first: a far-future date or a version past the server's limit is the store's refusal.
    const defaut = defautBornesMutation(m, Date.now());
    // Version 1 is what the server gives a record it did not hold: a creation, which never
    // overwrites a record this store already has (the server's copy was behind).
    const issue = defaut
      ? Promise.reject(new DonneesRefusees(defaut))
      : op.type === 'upsert'
        ? enregistrerFiche(op.table, op.record, auteur(m), false, { creationSeule: op.record.version_enregistrement === 1 })
        : supprimerFiches(op.table, [op.id], auteur(m));
    issues.push({ m, op, issue });
  });
  const reglees = await Promise.allSettled(issues.map((x) => x.issue));

  // A change that failed in storage but that a later change of the same record overtook, now
  // written, would only undo that one if written later: it counts as written.
  const ecritesApres = new Set<string>();
  const enEchec = new Set<number>();
  for (let i = reglees.length - 1; i >= 0; i--) {
    const r = reglees[i];
    if (r.status === 'fulfilled') ecritesApres.add(issues[i].op.cle);
    else if (!estRefus(r.reason) && !ecritesApres.has(issues[i].op.cle)) enEchec.add(i);
  }
  // A refused change is taken too: refused again, it would only be journalled again.
  const prises = issues.filter((_, i) => !enEchec.has(i)).map((x) => (typeof x.m.op_uuid === 'string' ? x.m.op_uuid : ''));
  await ajouterOperationsRecues(prises).catch(() => undefined);
  const aReprendre: unknown[] = [];
  for (let i = 0; i < reglees.length; i++) {
    const r = reglees[i];
    if (enEchec.has(i)) {
      aReprendre.push(issues[i].m);
      continue;
    }
    if (r.status === 'fulfilled' || !estRefus(r.reason)) {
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
  return { bilan, aReprendre };
}
