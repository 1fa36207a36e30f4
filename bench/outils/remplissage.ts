// Fills the page's module tables straight through IndexedDB, as a group with years of records has
// them: `parModule` records per module, each the module's first example with its own id.
import type { Page } from 'playwright-core';
import { catalogueModules } from '../../page/core/catalogue';

export async function remplirModules(page: Page, parModule: number): Promise<void> {
  const modules = catalogueModules.map((m) => ({ table: m.table, valeurs: m.exemples[0] ?? {} }));
  await page.evaluate(
    async ({ modules, n }) => {
      const base = await new Promise<IDBDatabase>((ok, ko) => {
        const r = indexedDB.open('talvor_com_talvor_velisa');
        r.onsuccess = () => ok(r.result);
        r.onerror = () => ko(r.error);
      });
      const maintenant = new Date().toISOString();
      for (const m of modules) {
        await new Promise<void>((ok, ko) => {
          const t = base.transaction(m.table, 'readwrite');
          const s = t.objectStore(m.table);
          for (let i = 0; i < n; i++) {
            const id = crypto.randomUUID();
            s.put({ ...m.valeurs, id, op_uuid: crypto.randomUUID(), version_enregistrement: 1, cree_le: maintenant, modifie_le: maintenant, est_exemple: false, est_formation: false });
          }
          t.oncomplete = () => ok();
          t.onerror = () => ko(t.error);
        });
      }
      base.close();
    },
    { modules, n: parModule },
  );
}
