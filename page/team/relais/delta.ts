// What the owner's store changed since the server last confirmed a push, in the form the server's
// delta command takes: only the records the change feed names are read, and a list (accounts,
// invitations) is sent only when it was written. A change no list of ids can tell (a cleared table,
// a tombstone that left the list without its record coming back) asks for the whole snapshot.
import { db, TABLES_MODULES } from '../../core/db';
import { CLE_INVITATIONS, type Invitation } from '../../core/partage/invitation';
import { CLE_TOMBSTONES, cleTombstone, lireTombstones, type Tombstone } from '../../core/store';
import type { Changements } from '../../core/store/changements';
import { CLE_STRUCTURE } from '../../core/structure/enregistrement';
import { reparerSubstituts } from '../../core/texte';
import type { DeltaProprietaire, OperationsTableDelta } from '../../hote/commandesHote';
import { lireInvitationsPartagees, lireStructurePartagee } from './instantane';

/** Tables whose content the snapshot carries; writes to the others concern nobody on the server. */
const TABLES_PARTAGEES: ReadonlySet<string> = new Set([...TABLES_MODULES, 'comptes', 'meta', 'parametres']);

/** Tombstone key → its version ("deleted_at|deleted_by"), as the server last received them. */
export type VersionsTombstones = Map<string, string>;

export function versionsTombstones(liste: readonly Tombstone[]): VersionsTombstones {
  return new Map(liste.map((t) => [cleTombstone(t), `${t.deleted_at}|${t.deleted_by}`]));
}

export type ContenuDelta = Omit<DeltaProprietaire, 'base'>;

export interface DeltaConstruit {
  contenu: ContenuDelta;
  /** Nothing to tell. */
  vide: boolean;
  /** The tombstones the server holds once this delta is confirmed. */
  tombstones: VersionsTombstones;
}

/** Whether `changements` can be told record by record. */
function dicibleParIds(changements: Changements): boolean {
  for (const [table, c] of changements) if (c.entiere && TABLES_PARTAGEES.has(table)) return false;
  return true;
}

async function operationsTable(table: string, ids: readonly string[]): Promise<OperationsTableDelta> {
  const fiches = await db.tableModule(table).bulkGet([...ids]);
  const upserts: object[] = [];
  const suppressions: string[] = [];
  fiches.forEach((f, i) => {
    // Training records never leave the owner's device.
    if (f && f.est_formation !== true) upserts.push(reparerSubstituts(f));
    else suppressions.push(ids[i]);
  });
  return { ...(upserts.length > 0 ? { upserts } : {}), ...(suppressions.length > 0 ? { suppressions } : {}) };
}

/**
 * The delta for `changements`; null when only the whole snapshot can tell them. `pousses` is what
 * the server holds of the tombstone list.
 */
export async function construireDelta(
  changements: Changements,
  structureChangee: boolean,
  pousses: VersionsTombstones,
  invitationsEnMemoire: () => readonly Invitation[],
): Promise<DeltaConstruit | null> {
  if (!dicibleParIds(changements)) return null;
  const contenu: ContenuDelta = {};
  const ecrites = new Set<string>();
  for (const table of TABLES_MODULES) {
    const ids = changements.get(table)?.ids;
    if (!ids || ids.size === 0) continue;
    const ops = await operationsTable(table, [...ids]);
    (contenu.tables ??= {})[table] = ops;
    for (const f of ops.upserts ?? []) ecrites.add(cleTombstone({ table, id: String((f as { id: unknown }).id) }));
  }
  if (changements.has('comptes')) contenu.comptes = reparerSubstituts(await db.comptes.toArray());
  const meta = changements.get('meta')?.ids;
  if (meta?.has(CLE_INVITATIONS)) contenu.invitations = reparerSubstituts(await lireInvitationsPartagees(invitationsEnMemoire));
  if (structureChangee || changements.get('parametres')?.ids.has(CLE_STRUCTURE)) contenu.structure = reparerSubstituts(await lireStructurePartagee());

  let tombstones = pousses;
  if (meta?.has(CLE_TOMBSTONES)) {
    const liste = await lireTombstones();
    tombstones = versionsTombstones(liste);
    // A tombstone leaves the list when its record is saved again (sent above, and the server drops
    // it likewise) or when the list is cut to its window: the latter only a whole snapshot tells.
    for (const cle of pousses.keys()) if (!tombstones.has(cle) && !ecrites.has(cle)) return null;
    const nouveaux = liste.filter((t) => pousses.get(cleTombstone(t)) !== tombstones.get(cleTombstone(t)));
    if (nouveaux.length > 0) contenu.tombstones = reparerSubstituts(nouveaux);
  }
  return { contenu, vide: Object.keys(contenu).length === 0, tombstones };
}
