// The five module lists in the real desktop window at its default 1200 × 800, 40 records each: no
// column hides what tells two rows apart, headings are whole, references are never cut, and the
// table fits its frame without a sideways scroll.
import { afterAll, describe, expect, it } from 'vitest';
import { mesurerListe, valeursListes, type Mesures } from '../chromium/outilsListes';
import { premierDemarrageFenetre } from '../harness/demarrage';
import { Fenetre, parTestId as sel } from '../harness/fenetre';

let f: Fenetre | undefined;

afterAll(async () => {
  await f?.fermer();
  f?.supprimer();
});

/** Writes 40 real records per module into the window's IndexedDB. */
async function remplir(fenetre: Fenetre) {
  const tables: Record<string, Record<string, unknown>[]> = {};
  for (let i = 0; i < 40; i++) for (const [table, v] of Object.entries(valeursListes(i))) (tables[table] ??= []).push(v);
  await fenetre.executer(
    `const tables = arguments[0];
     window.__listesRemplies = false;
     (async () => {
       const base = await new Promise((ok, ko) => { const r = indexedDB.open('talvor_com_talvor_velisa'); r.onsuccess = () => ok(r.result); r.onerror = () => ko(r.error); });
       let instant = Date.now();
       for (const [table, lignes] of Object.entries(tables)) {
         await new Promise((ok, ko) => {
           const t = base.transaction(table, 'readwrite');
           const s = t.objectStore(table);
           for (const v of lignes) {
             const quand = new Date(instant--).toISOString();
             s.put({ ...v, id: crypto.randomUUID(), op_uuid: crypto.randomUUID(), version_enregistrement: 1, cree_le: quand, modifie_le: quand, est_exemple: false, est_formation: false });
           }
           t.oncomplete = () => ok();
           t.onerror = () => ko(t.error);
         });
       }
       base.close();
       window.__listesRemplies = true;
     })();`,
    [tables],
  );
  await fenetre.attendre('window.__listesRemplies === true');
}

describe('listes dans la fenêtre de bureau', () => {
  it('à 1200 × 800, chaque liste de 40 fiches garde ce qui distingue ses lignes et tient dans son cadre', async () => {
    f = await Fenetre.ouvrir();
    await premierDemarrageFenetre(f);
    await f.redimensionner(1200, 800);
    await remplir(f);
    for (const id of ['module1', 'module2', 'module3', 'module4', 'module5']) {
      await f.executer('document.querySelector(arguments[0]).click();', [sel(`nav-${id}`)]);
      await f.attendre(`document.querySelectorAll('${sel(`liste-${id}`)} tbody tr[data-ligne]').length >= 20`);
      const m = await f.executer<Mesures>(`return (${mesurerListe.toString()})(arguments[0]);`, [id]);
      expect(m.confondues, id).toEqual([]);
      expect(m.referencesCoupees, id).toEqual([]);
      expect(m.entetesCoupees, id).toEqual([]);
      expect(m.margeActions, id).not.toBeNull();
      expect(m.margeActions!, id).toBeLessThanOrEqual(24);
      // No sideways scroll: the sticky actions cover no column.
      expect(m.debordement, `${id} ${m.largeurs.join(' ')}`).toBeLessThanOrEqual(0);
      await f.capture(`fenetre-liste-${id}-1200x800`);
    }
  });
});
