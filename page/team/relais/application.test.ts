// Drained changes written into the store: each on its own, journalled under its author, once.
import { beforeEach, describe, expect, it } from 'vitest';
import { db } from '../../core/db';
import { lireJournalComplet } from '../../core/journal';
import { lireTombstones } from '../../core/store';
import { viderBase } from '../../essais/base';
import { appliquerMutations } from './application';

const T = 'reunions_priere';
beforeEach(viderBase);

const journal = async () => (await lireJournalComplet()).map((e) => `${e.utilisateur} ${e.action} ${e.cible}`);
const record = (id: string, op: string, valeurs: Record<string, unknown> = {}) => ({ id, op_uuid: op, version_enregistrement: 1, est_formation: false, ...valeurs });

describe('appliquerMutations', () => {
  // The server hands a drain over again after a restart that lost its confirmation (it leaves out
  // the changes the owner's data has since overtaken).
  it('writes each change in order under its author, "collab_wifi" when none, and a replayed drain writes nothing twice', async () => {
    const drain = [
      { op_uuid: 'o1', type: 'upsert', table: T, record: record('a', 'o1', { theme_rencontre: 'A' }), utilisateur: 'jean' },
      { op_uuid: 'o2', type: 'upsert', table: T, record: record('b', 'o2'), utilisateur: '' },
      { op_uuid: 'o3', type: 'upsert', table: T, record: record('c', 'o3', { theme_rencontre: 'C' }), utilisateur: 'marie' },
      { op_uuid: 'o4', type: 'delete', table: T, id: 'b', utilisateur: 'jean' },
      { op_uuid: 'o5', type: 'DELETE', table: T, id: 'a' },
      { op_uuid: 'o6', type: 'upsert', table: T },
    ];
    expect(await appliquerMutations(drain)).toEqual({ appliquees: 4, ignorees: 2, refusees: 0 });
    const premiere = await journal();
    expect(premiere).toEqual([`jean CREATION ${T}:a`, `collab_wifi CREATION ${T}:b`, `marie CREATION ${T}:c`, `jean SUPPRESSION_GROUPEE ${T}`]);
    expect(await db.table(T).get('a')).toMatchObject({ theme_rencontre: 'A', version_enregistrement: 1, op_uuid: 'o1' });
    const tombstones = await lireTombstones();

    expect(await appliquerMutations(drain)).toEqual({ appliquees: 4, ignorees: 2, refusees: 0 });
    expect(await journal()).toEqual(premiere);
    expect(await lireTombstones()).toEqual(tombstones);
  });

  it('a delete replayed after the record came back is applied again', async () => {
    const suppression = { op_uuid: 'd1', type: 'delete', table: T, id: 'a', utilisateur: 'jean' };
    await appliquerMutations([suppression]);
    expect(await appliquerMutations([{ op_uuid: 'u2', type: 'upsert', table: T, record: record('a', 'u2'), utilisateur: 'jean' }, { ...suppression, op_uuid: 'd2' }])).toMatchObject({ appliquees: 2 });
    expect(await db.table(T).get('a')).toBeUndefined();
  });

  it('a creation never overwrites a record the store holds; a later edit of it and other creations are written', async () => {
    await appliquerMutations([{ op_uuid: 'o1', type: 'upsert', table: T, record: record('a', 'o1', { theme_rencontre: 'Avant' }), utilisateur: 'jean' }]);
    await appliquerMutations([{ op_uuid: 'o2', type: 'upsert', table: T, record: { ...record('a', 'o2', { theme_rencontre: 'Corrigée' }), version_enregistrement: 2 }, utilisateur: 'marie' }]);
    // The server's copy was behind: it took the same id as a new record (version 1).
    const bilan = await appliquerMutations([
      { op_uuid: 'o3', type: 'upsert', table: T, record: record('a', 'o3', { theme_rencontre: 'Écrasée ?' }), utilisateur: 'paul' },
      { op_uuid: 'o4', type: 'upsert', table: T, record: record('b', 'o4'), utilisateur: 'paul' },
    ]);
    expect(bilan).toEqual({ appliquees: 1, ignorees: 0, refusees: 1 });
    expect(await db.table(T).get('a')).toMatchObject({ theme_rencontre: 'Corrigée', version_enregistrement: 2, op_uuid: 'o2' });
    expect(await db.table(T).get('b')).toMatchObject({ version_enregistrement: 1 });
    expect((await journal()).slice(-2)).toEqual([`paul CREATION ${T}:b`, `paul MUTATION_WIFI_REFUSEE ${T}:a`]);
  });

  it('a refused change is journalled and skipped; the changes around it are written', async () => {
    const bilan = await appliquerMutations([
      { op_uuid: 'o1', type: 'upsert', table: T, record: record('a', 'o1'), utilisateur: 'jean' },
      { op_uuid: 'o2', type: 'upsert', table: 'journal', record: record('x', 'o2'), utilisateur: 'jean' },
      { op_uuid: 'o3', type: 'upsert', table: T, record: record('b', 'o3', { theme_rencontre: ['liste'] }), utilisateur: 'jean' },
      { op_uuid: 'o4', type: 'delete', table: 'comptes', id: 'proprio', utilisateur: 'jean' },
      { op_uuid: 'o5', type: 'upsert', table: T, record: record('c', 'o5'), utilisateur: 'jean' },
    ]);
    expect(bilan).toEqual({ appliquees: 2, ignorees: 0, refusees: 3 });
    expect((await db.table(T).toArray()).map((f) => f.id)).toEqual(['a', 'c']);
    expect(await journal()).toEqual([
      `jean CREATION ${T}:a`,
      `jean CREATION ${T}:c`,
      'jean MUTATION_WIFI_REFUSEE journal:x',
      `jean MUTATION_WIFI_REFUSEE ${T}:b`,
      'jean MUTATION_WIFI_REFUSEE comptes:proprio',
    ]);
  });
});
