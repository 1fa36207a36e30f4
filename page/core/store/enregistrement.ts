// Saving one record: idempotent by operation id, versioned, journalled in the same transaction.
import { maintenantIso, nouvelUuid } from '../aleatoire';
import { db } from '../db';
import { derniereEntreeJournal, entreeSuivante } from '../journal/ajout';
import { cleTombstone, type Fiche } from './fiche';
import { ecrireTombstones, lireTombstones } from './tombstones';
import { identifiantTexte, verifierTable, verifierUtilisateur, verifierValeurs } from './validation';

function versionStockee(fiche: Fiche | undefined): number {
  const v = Number(fiche?.version_enregistrement);
  return Number.isInteger(v) && v > 0 ? v : 0;
}

/**
 * Creates or updates one record of a module table and returns the stored record. A replay of the
 * operation already stored (same `op_uuid`) returns the record unchanged and writes nothing.
 * Outside the training mode the record's tombstone is removed and the journal entry appended in
 * the same transaction: all of it is stored, or none. Bad input throws `DonneesRefusees` before
 * anything is written; storage errors reach the caller as they are.
 */
export async function enregistrerFiche(
  table: string,
  valeurs: Record<string, unknown>,
  utilisateur: string,
  formation = false,
): Promise<Fiche> {
  verifierTable(table);
  verifierValeurs(valeurs);
  verifierUtilisateur(utilisateur);
  const maintenant = maintenantIso();
  const id = identifiantTexte(valeurs.id, 'identifiant') || nouvelUuid();
  const opUuid = identifiantTexte(valeurs.op_uuid, "identifiant d'opération") || nouvelUuid();
  const t = db.tableModule(table);

  return db.transaction('rw', [t, db.journal, db.meta], async () => {
    // Reads issued together, writes issued together: one round trip each to the storage engine.
    const [stockee, tombstones, derniere] = await Promise.all([
      t.get(id),
      formation ? undefined : lireTombstones(),
      formation ? undefined : derniereEntreeJournal(db),
    ]);
    if (stockee && stockee.op_uuid === opUuid) return stockee;

    const fiche: Record<string, unknown> = { ...(stockee ?? {}) };
    for (const [cle, v] of Object.entries(valeurs)) if (v !== undefined) fiche[cle] = v;
    Object.assign(fiche, {
      id,
      op_uuid: opUuid,
      version_enregistrement: versionStockee(stockee) + 1,
      cree_le: typeof stockee?.cree_le === 'string' ? stockee.cree_le : maintenant,
      modifie_le: maintenant,
      // Only example generation writes examples: an edited example becomes a real record.
      est_exemple: false,
      est_formation: formation,
    });
    const ecritures: Promise<unknown>[] = [t.put(fiche as Fiche)];
    if (tombstones) {
      // A record saved again is alive again; the list is written only when it changes.
      const cle = cleTombstone({ table, id });
      const reste = tombstones.filter((x) => cleTombstone(x) !== cle);
      if (reste.length !== tombstones.length) ecritures.push(ecrireTombstones(reste));
      const action = stockee ? 'MODIFICATION' : 'CREATION';
      const entree = entreeSuivante(derniere, utilisateur, action, `${table}:${id}`, `version=${fiche.version_enregistrement}`);
      ecritures.push(db.journal.add(entree));
    }
    await Promise.all(ecritures);
    return fiche as Fiche;
  });
}

/** Every record of a module table (screens filter and sort in memory). */
export async function lireFiches(table: string): Promise<Fiche[]> {
  verifierTable(table);
  return db.tableModule(table).toArray();
}
