import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { BaseTalvor } from '../db';
import { SuiviChangements } from './changements';

const fiche = (id: string) => ({ id, version: 1, date_modification: '2026-01-01T00:00:00Z' }) as never;

describe('flux des changements', () => {
  let base: BaseTalvor;
  let suivi: SuiviChangements;
  beforeEach(async () => {
    base = new BaseTalvor(`changements-${Math.random()}`);
    await base.open();
    suivi = new SuiviChangements(base.changements);
  });
  afterEach(async () => {
    suivi.fermer();
    await base.delete();
  });

  it('nomme chaque fiche écrite ou supprimée, par table, une fois la transaction finie', async () => {
    const t = base.tableModule('membres_groupe');
    await t.bulkPut([fiche('a'), fiche('b')]);
    await t.put(fiche('c'));
    await t.update('a', { nom: 'x' } as never);
    await t.bulkDelete(['b']);
    await base.meta.put({ cle: 'k', valeur: 1 });
    const c = suivi.prendre();
    expect([...c.get('membres_groupe')!.ids].sort()).toEqual(['a', 'b', 'c']);
    expect(c.get('membres_groupe')!.entiere).toBe(false);
    expect([...c.get('meta')!.ids]).toEqual(['k']);
    expect(suivi.prendre().size).toBe(0);
  });

  it('une table vidée est à relire entière ; une transaction annulée ne dit rien', async () => {
    const t = base.tableModule('caisse_velisa');
    await t.clear();
    expect(suivi.prendre().get('caisse_velisa')!.entiere).toBe(true);
    await base
      .transaction('rw', t, async () => {
        await t.put(fiche('z'));
        throw new Error('annulée');
      })
      .catch(() => undefined);
    expect(suivi.enAttente()).toBe(false);
  });

  it('ce qui est rendu revient avec les changements plus récents', async () => {
    const t = base.tableModule('membres_groupe');
    await t.put(fiche('a'));
    const pris = suivi.prendre();
    await t.put(fiche('b'));
    suivi.rendre(pris);
    expect([...suivi.prendre().get('membres_groupe')!.ids].sort()).toEqual(['a', 'b']);
  });
});
