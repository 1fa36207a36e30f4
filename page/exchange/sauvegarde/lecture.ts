// Reading the store for an export, in pages that each make a short task of the page's thread.
import { catalogueModules } from '../../core/catalogue/catalogue';
import { db } from '../../core/db';
import type { Fiche } from '../../core/store/fiche';
import { fermerLotOuvert } from '../../core/store/lotOuvert';
import { structureCourante } from '../../core/structure';
import { contenuSauvegarde, type ContenuSauvegarde } from './contenu';

/** Records per read of the store: each page a short task for the page to receive. */
export const FICHES_PAR_PAGE = 1000;

/**
 * Every record of every module, real, example and training alike, in key order, handed over page
 * by page as read. One read transaction: the pages form one consistent state of the store.
 */
export async function lireFichesParPages(recevoir: (table: string, fiches: Fiche[]) => void, parPage = FICHES_PAR_PAGE): Promise<void> {
  const tables = catalogueModules.map((m) => db.tableModule(m.table));
  fermerLotOuvert();
  await db.transaction('r', tables, async () => {
    for (const t of tables) {
      let page = await t.orderBy(':id').limit(parPage).toArray();
      recevoir(t.name, page);
      while (page.length === parPage) {
        page = await t.where(':id').above(page[page.length - 1].id).limit(parPage).toArray();
        recevoir(t.name, page);
      }
    }
  });
}

/** Reads the store into one content object (in the page: used where a worker holds nothing). */
export async function lireContenuSauvegarde(instant: Date): Promise<ContenuSauvegarde> {
  const fiches: Record<string, Fiche[]> = {};
  for (const m of catalogueModules) fiches[m.table] = [];
  await lireFichesParPages((table, page) => {
    for (const f of page) fiches[table].push(f);
  });
  return contenuSauvegarde(structureCourante(), fiches, instant);
}

