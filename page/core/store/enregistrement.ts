// Saving one record: idempotent by operation id, versioned, journalled in the same transaction.
import { maintenantIso, nouvelUuid } from '../aleatoire';
import { db } from '../db';
import { ajouterEntreeJournal } from '../journal/ajout';
import type { Fiche } from './fiche';
import { retirerTombstone } from './tombstones';
import { identifiantTexte, verifierTable, verifierValeurs } from './validation';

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
  const maintenant = maintenantIso();
  const id = identifiantTexte(valeurs.id, 'identifiant') || nouvelUuid();
  const opUuid = identifiantTexte(valeurs.op_uuid, "identifiant d'opération") || nouvelUuid();
  const t = db.tableModule(table);

  return db.transaction('rw', [t, db.journal, db.meta], async () => {
    const stockee = await t.get(id);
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
    await t.put(fiche as Fiche);

    if (!formation) {
      await retirerTombstone(table, id);
      await ajouterEntreeJournal(
        db,
        utilisateur,
        stockee ? 'MODIFICATION' : 'CREATION',
        `${table}:${id}`,
        `version=${fiche.version_enregistrement}`,
      );
    }
    return fiche as Fiche;
  });
}

/** Every record of a module table (screens filter and sort in memory). */
export async function lireFiches(table: string): Promise<Fiche[]> {
  verifierTable(table);
  return db.tableModule(table).toArray();
}
