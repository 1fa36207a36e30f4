// Replacing module tables with the content of a decrypted backup.
import { catalogueModules } from '../catalogue/catalogue';
import { db, TABLES_MODULES } from '../db';
import { ajouterEntreeJournal } from '../journal/ajout';
import { definirStructureCourante } from '../structure/courante';
import { CLE_STRUCTURE } from '../structure/enregistrement';
import { normaliserStructure, type Structure } from '../structure/structure';
import type { Fiche } from './fiche';
import { DonneesRefusees, estFicheStockable, estObjetSimple } from './validation';
import { fermerLotOuvert } from './lotOuvert';

export interface ResultatRestauration {
  tablesRestaurees: number;
  lignesRestaurees: number;
  /** Rows left out because they could not be stored (no text id, values of a foreign type…). */
  lignesIgnorees: number;
  structure?: Structure;
}

/**
 * Replaces each module table that the content lists (records written as they are, envelopes
 * included) and, when given, the organisation settings; journals the counts. Module tables absent
 * from the content, accounts, journal, meta values and training results stay as they are.
 * Everything is checked first and written in one transaction: a failure leaves the base untouched.
 */
export async function restaurerTables(contenu: unknown, utilisateur: string): Promise<ResultatRestauration> {
  if (!estObjetSimple(contenu)) throw new DonneesRefusees('Sauvegarde illisible : contenu inattendu.');
  const remplacements: { table: string; fiches: Fiche[] }[] = [];
  let lignesIgnorees = 0;
  for (const module of catalogueModules) {
    const liste = contenu[module.table];
    if (!Array.isArray(liste)) continue;
    const fiches = liste.filter(estFicheStockable) as unknown as Fiche[];
    lignesIgnorees += liste.length - fiches.length;
    remplacements.push({ table: module.table, fiches });
  }
  const structure = estObjetSimple(contenu.structure) ? normaliserStructure(contenu.structure) : undefined;
  const lignesRestaurees = remplacements.reduce((n, r) => n + r.fiches.length, 0);

  const tables = TABLES_MODULES.map((nom) => db.tableModule(nom));
  fermerLotOuvert();
  await db.transaction('rw', [...tables, db.parametres, db.journal], async () => {
    for (const r of remplacements) {
      const t = db.tableModule(r.table);
      await t.clear();
      await t.bulkPut(r.fiches);
    }
    if (structure) await db.parametres.put({ cle: CLE_STRUCTURE, valeur: structure });
    await ajouterEntreeJournal(
      db,
      utilisateur,
      'RESTAURATION_SAUVEGARDE',
      'base_locale',
      `tables=${remplacements.length};lignes=${lignesRestaurees}`,
    );
  });
  if (structure) definirStructureCourante(structure);
  return { tablesRestaurees: remplacements.length, lignesRestaurees, lignesIgnorees, ...(structure ? { structure } : {}) };
}
