// Counts followed from the change feed equal a count over the tables read whole.
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { catalogueModules } from '../../core/catalogue';
import { BaseTalvor } from '../../core/db';
import type { Fiche } from '../../core/store/fiche';
import { CompteursModules } from './compteurs';

const fiche = (id: string, est_formation: boolean) =>
  ({ id, op_uuid: id, version_enregistrement: 1, cree_le: '', modifie_le: '', est_exemple: false, est_formation }) as Fiche;

describe('compteurs du tableau de bord', () => {
  let base: BaseTalvor;
  let compteurs: CompteursModules;
  const [m1, m3] = [catalogueModules[0], catalogueModules[2]];
  const relus = async () => {
    const r: Record<string, number> = {};
    for (const m of catalogueModules) r[m.id] = (await base.tableModule(m.table).toArray()).filter((f) => f.est_formation !== true).length;
    return r;
  };

  beforeEach(async () => {
    base = new BaseTalvor(`compteurs-${Math.random()}`);
    await base.open();
    // More than one slice of the first pass.
    await base.tableModule(m1.table).bulkPut(Array.from({ length: 4500 }, (_, i) => fiche(`r${String(i).padStart(5, '0')}`, i % 1000 === 7)));
    compteurs = new CompteursModules(base, catalogueModules);
  });
  afterEach(async () => {
    await base.delete();
  });

  it('suivent ajouts, bascules du mode formation, suppressions et vidages', async () => {
    const t1 = base.tableModule(m1.table);
    const t3 = base.tableModule(m3.table);
    const etapes: (() => Promise<unknown>)[] = [
      async () => undefined,
      () => t3.bulkPut([fiche('a', false), fiche('b', true), fiche('c', true)]),
      () => t3.put(fiche('b', false)),
      () => t1.put(fiche('r00001', true)),
      () => t1.bulkDelete(['r00007', 'r00002']),
      () => t3.clear(),
      () => t3.put(fiche('d', true)),
      () => base.transaction('rw', t1, async () => {
        await t1.put(fiche('z', true));
        await t1.put(fiche('z', false));
      }),
    ];
    for (const etape of etapes) {
      await etape();
      expect(await compteurs.compter()).toEqual(await relus());
    }
    expect((await compteurs.compter())[m1.id]).toBe(4500 - 5 - 1 - 1 + 1);
  });
});
