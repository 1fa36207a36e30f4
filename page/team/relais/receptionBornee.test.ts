// Drained changes never bring a lone surrogate or out-of-bounds values into the owner's store.
import { beforeEach, describe, expect, it } from 'vitest';
import { db } from '../../core/db';
import { viderBase } from '../../essais/base';
import { appliquerMutations } from './application';

describe('drained changes', () => {
  beforeEach(viderBase);

  it('are written with their lone surrogates repaired', async () => {
    const record = { id: 'r\uD800', op_uuid: 'o1', version_enregistrement: 1, theme_rencontre: 'Moitié \uDC00 🙏' };
    expect(await appliquerMutations([{ op_uuid: 'o1', type: 'upsert', table: 'reunions_priere', record, utilisateur: 'jean\uD800' }])).toMatchObject({ appliquees: 1 });
    expect(await db.table('reunions_priere').get('r\uFFFD')).toMatchObject({ theme_rencontre: 'Moitié \uFFFD 🙏' });
  });

  it.each([
    ['a version past the server limit', { version_enregistrement: 1e300 }],
    ['a change dated in year 9999', { modifie_le: '9999-01-01T00:00:00.000Z' }],
  ])('%s is refused and journalled, the store untouched', async (_cas, champs) => {
    const record = { id: 'b', op_uuid: 'o2', version_enregistrement: 2, theme_rencontre: 'Bornée', ...champs };
    const bilan = await appliquerMutations([{ op_uuid: 'o2', type: 'upsert', table: 'reunions_priere', record, utilisateur: 'paul' }]);
    expect(bilan).toEqual({ appliquees: 0, ignorees: 0, refusees: 1 });
    expect(await db.table('reunions_priere').get('b')).toBeUndefined();
    const dernier = (await db.table('journal').toArray()).at(-1) as { action: string; cible: string };
    expect([dernier.action, dernier.cible]).toEqual(['MUTATION_WIFI_REFUSEE', 'reunions_priere:b']);
  });
});
