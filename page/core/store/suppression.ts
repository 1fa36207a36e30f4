// Deleting records, locally or from tombstones received from another device.
import { maintenantIso } from '../aleatoire';
import { db, TABLES_MODULES, estTableModule } from '../db';
import { ajouterEntreeJournal, derniereEntreeJournal, entreeSuivante } from '../journal/ajout';
import { cleTombstone, type Tombstone } from './fiche';
import { ecrireTombstones, fusionListes, lireTombstones, suppressionPrevaut, trierTombstones } from './tombstones';
import { DonneesRefusees, LONGUEUR_MAX_ID, verifierTable, verifierUtilisateur } from './validation';
import { fermerLotOuvert } from './lotOuvert';

function verifierIds(ids: unknown): asserts ids is string[] {
  if (!Array.isArray(ids)) throw new DonneesRefusees('Suppression refusée : liste de fiches illisible.');
  for (const id of ids) {
    if (typeof id !== 'string' || id.length === 0 || id.length > LONGUEUR_MAX_ID) {
      throw new DonneesRefusees('Suppression refusée : identifiant de fiche invalide.');
    }
  }
}

/**
 * Deletes records (unknown ids are ignored), tombstones every given id and journals the number of
 * ids given, in one transaction. Also in the training mode. Returns the number of ids given.
 */
export async function supprimerFiches(table: string, ids: readonly string[], utilisateur: string): Promise<number> {
  verifierTable(table);
  verifierIds(ids);
  verifierUtilisateur(utilisateur);
  if (ids.length === 0) return 0;
  const maintenant = maintenantIso();
  const t = db.tableModule(table);

  fermerLotOuvert();
  await db.transaction('rw', [t, db.journal, db.meta], async () => {
    const [, stockees, derniere] = await Promise.all([t.bulkDelete([...ids]), lireTombstones(), derniereEntreeJournal(db)]);
    const nouvelles: Tombstone[] = ids.map((id) => ({ table, id, deleted_at: maintenant, deleted_by: utilisateur }));
    await Promise.all([
      ecrireTombstones(fusionListes(stockees, nouvelles)),
      db.journal.add(entreeSuivante(derniere, utilisateur, 'SUPPRESSION_GROUPEE', table, `nb=${ids.length}`)),
    ]);
  });
  return ids.length;
}

/**
 * Applies deletions received from another device: deletes the records of module tables that exist
 * and were not saved after the deletion, merges the received list into the stored one and journals
 * the count when it is not 0. A record saved here after the other device deleted it stays, and so
 * does its freedom from a tombstone: that tombstone is not merged. Malformed tombstones are
 * skipped. Returns the number of local records deleted.
 */
export async function appliquerTombstones(entrants: unknown, utilisateur: string): Promise<number> {
  const { valides } = trierTombstones(entrants);
  verifierUtilisateur(utilisateur);
  if (valides.length === 0) return 0;
  const tables = TABLES_MODULES.map((nom) => db.tableModule(nom));

  fermerLotOuvert();
  return db.transaction('rw', [...tables, db.journal, db.meta], async () => {
    let supprimees = 0;
    const vues = new Set<string>();
    const survivantes = new Set<string>();
    for (const tb of valides) {
      if (!estTableModule(tb.table) || vues.has(cleTombstone(tb))) continue;
      vues.add(cleTombstone(tb));
      const t = db.tableModule(tb.table);
      const locale = await t.get(tb.id);
      if (locale === undefined) continue;
      if (suppressionPrevaut(locale.modifie_le, tb)) {
        await t.delete(tb.id);
        supprimees++;
      } else survivantes.add(cleTombstone(tb));
    }
    const retenues = survivantes.size > 0 ? valides.filter((tb) => !survivantes.has(cleTombstone(tb))) : valides;
    await ecrireTombstones(fusionListes(await lireTombstones(), retenues));
    if (supprimees > 0) await ajouterEntreeJournal(db, utilisateur, 'SYNC_TOMBSTONES', 'sync_locale', `nb=${supprimees}`);
    return supprimees;
  });
}
