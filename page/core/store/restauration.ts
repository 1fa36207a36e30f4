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

/** Records per write: each slice a short task of the page's thread, the transaction staying open. */
export const FICHES_PAR_TRANCHE = 1000;

/**
 * Replaces each module table that the content lists (records written as they are, envelopes
 * included) and, when given, the organisation settings; journals the counts. Module tables absent
 * from the content, accounts, journal, meta values and training results stay as they are.
 * Everything is written in one transaction, slice by slice: between two slices the page paints and
 * answers, and a failure at any slice (or a page closed mid-way) leaves the base as it was.
 */
export async function restaurerTables(
  contenu: unknown,
  utilisateur: string,
  fichesParTranche: number = FICHES_PAR_TRANCHE,
): Promise<ResultatRestauration> {
  if (!estObjetSimple(contenu)) throw new DonneesRefusees('Sauvegarde illisible : contenu inattendu.');
  const remplacements: { table: string; liste: unknown[] }[] = [];
  for (const module of catalogueModules) {
    const liste = contenu[module.table];
    if (Array.isArray(liste)) remplacements.push({ table: module.table, liste });
  }
  const structure = estObjetSimple(contenu.structure) ? normaliserStructure(contenu.structure) : undefined;
  const taille = Math.max(1, Math.floor(fichesParTranche));
  let lignesRestaurees = 0;
  let lignesIgnorees = 0;

  const tables = TABLES_MODULES.map((nom) => db.tableModule(nom));
  fermerLotOuvert();
  await db.transaction('rw', [...tables, db.parametres, db.journal], async () => {
    for (const r of remplacements) {
      const t = db.tableModule(r.table);
      await t.clear();
      // Checked slice by slice too: a hundred thousand records checked at once would hold the page.
      for (let debut = 0; debut === 0 || debut < r.liste.length; debut += taille) {
        const tranche = r.liste.slice(debut, debut + taille);
        const fiches = tranche.filter(estFicheStockable) as unknown as Fiche[];
        lignesIgnorees += tranche.length - fiches.length;
        lignesRestaurees += fiches.length;
        await t.bulkPut(fiches);
      }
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
