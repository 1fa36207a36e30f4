// Reading the three kinds of snapshot answer, and laying a delta over the tables a phone holds:
// whatever the server sends is checked whole before anything the phone holds changes.
import { describe, expect, it } from 'vitest';
import { stockageMemoire } from '../../essais/stockage';
import { ClientCollaborateur } from './client';
import { appliquerDelta, ECHEC_RESEAU, lireReponseInstantane, type IssueHttp, type Tables } from './protocole';
import type { Appel } from './transport';

const T = 'reunions_priere';
const http = (corps: unknown, statut = 200): IssueHttp => ({ statut, typeContenu: 'application/json', corps });
const f = (id: string, theme = id) => ({ id, theme_rencontre: theme });
const delta = (autres: Record<string, unknown> = {}) => ({ ok: true, revision: 9, depuis: 7, compte: { id: 'marie' }, tables: { [T]: [f('r2', 'Deux bis')] }, tombstones: [{ table: T, id: 'r1', deleted_at: 'x', deleted_by: 'jean' }], ...autres });

describe('a snapshot answer is one of three forms, checked whole', () => {
  it.each([
    ['whole', { ok: true, revision: 4, compte: { id: 'marie' }, structure: {}, tables: { [T]: [f('r1')] }, tombstones: [] }, 'entier'],
    ['unchanged', { ok: true, revision: 4, inchange: true }, 'inchange'],
    ['changes since', delta(), 'delta'],
    ['changes since, structure changed, no marks', delta({ structure: { nomOrganisme: 'Béthel' }, tombstones: undefined }), 'delta'],
  ])('%s', (_cas, corps, forme) => {
    expect(lireReponseInstantane(http(corps))).toMatchObject({ ok: true, forme });
  });

  it('a delta gives its records cleaned and its marks as (table, id)', () => {
    const r = lireReponseInstantane(http(delta({ tables: { [T]: [{ id: 'r2', theme_rencontre: { toString: 0 } }] } })));
    expect(r).toEqual({
      ok: true,
      forme: 'delta',
      revision: 9,
      depuis: 7,
      structure: null,
      compte: { id: 'marie' },
      tables: { [T]: [{ id: 'r2', theme_rencontre: '{"toString":0}' }] },
      tombstones: [{ table: T, id: 'r1' }],
    });
  });

  it.each([
    ['revision not a whole number', delta({ revision: '9' })],
    ['revision not past the one it counts from', delta({ revision: 7 })],
    ['counting from zero', delta({ depuis: 0 })],
    ['counting from a text', delta({ depuis: '7' })],
    ['no tables', delta({ tables: undefined })],
    ['tables as a list', delta({ tables: [] })],
    ['a table that is not a list', delta({ tables: { [T]: { r2: f('r2') } } })],
    ['a record that is not an object', delta({ tables: { [T]: [f('r2'), 'r3'] } })],
    ['a record without id', delta({ tables: { [T]: [f('r2'), { theme_rencontre: 'Sans id' }] } })],
    ['a record whose id is a number', delta({ tables: { [T]: [{ id: 3 }] } })],
    ['marks that are not a list', delta({ tombstones: { table: T, id: 'r1' } })],
    ['a mark without table', delta({ tombstones: [{ id: 'r1' }] })],
    ['a mark with an empty id', delta({ tombstones: [{ table: T, id: '' }] })],
    ['structure that is not an object', delta({ structure: ['Béthel'] })],
    ['account that is not an object', delta({ compte: 'marie' })],
    ['unchanged without a revision', { ok: true, inchange: true }],
  ])('malformed (%s): a failed read', (_cas, corps) => {
    expect(lireReponseInstantane(http(corps))).toEqual({ ok: false, illisible: true, erreur: 'Réseau Wi-Fi temporairement inaccessible.' });
  });

  it('refusals and failures as before', () => {
    expect(lireReponseInstantane(http({ ok: false, erreur: 'Session révoquée.' }, 401))).toEqual({ ok: false, revoque: true, erreur: 'Session révoquée.' });
    expect(lireReponseInstantane(ECHEC_RESEAU)).toEqual({ ok: false, erreur: 'Réseau Wi-Fi temporairement inaccessible.' });
  });
});

describe('laying a delta over the tables held', () => {
  const tenues = (): Tables => ({ [T]: [f('a'), f('b'), f('c')], membres_groupe: [f('m1')] });
  it.each([
    ['a record written since replaces its own where it stands', { [T]: [f('b', 'B2')] }, [], { [T]: ['a', 'b:B2', 'c'] }],
    ['new records come last, in the order given', { [T]: [f('e'), f('d')] }, [], { [T]: ['a', 'b', 'c', 'e', 'd'] }],
    ['a mark removes its record', {}, [{ table: T, id: 'b' }], { [T]: ['a', 'c'] }],
    ['a mark of a record or table not held changes nothing', {}, [{ table: T, id: 'z' }, { table: 'autre', id: 'a' }], { [T]: ['a', 'b', 'c'] }],
    ['a record both marked and written exists now: kept where it stands', { [T]: [f('b', 'Recréée')] }, [{ table: T, id: 'b' }], { [T]: ['a', 'b:Recréée', 'c'] }],
    ['a table first seen in a delta', { caisse: [f('k1')] }, [], { [T]: ['a', 'b', 'c'], caisse: ['k1'] }],
  ])('%s', (_cas, tables, tombstones, attendu) => {
    const avant = tenues();
    const apres = appliquerDelta(avant, { tables, tombstones });
    const vue = (lignes: Record<string, unknown>[]) => lignes.map((l) => (l.theme_rencontre === l.id ? l.id : `${String(l.id)}:${String(l.theme_rencontre)}`));
    for (const [nom, ids] of Object.entries(attendu)) expect(vue(apres[nom])).toEqual(ids);
    // What was held is not changed in place, and tables the delta leaves alone are the same lists.
    expect(avant).toEqual(tenues());
    expect(apres.membres_groupe).toBe(avant.membres_groupe);
  });
});

/** A client whose every read is answered, in turn, by the given bodies; the paths asked are kept. */
function clientScripte(reponses: unknown[]) {
  const chemins: string[] = [];
  const transport = async (a: Appel): Promise<IssueHttp> => {
    chemins.push(a.chemin);
    return http(reponses.shift() ?? { ok: true, revision: 1, inchange: true });
  };
  const client = new ClientCollaborateur({
    transport,
    stockageLocal: () => stockageMemoire(),
    stockageSession: () => stockageMemoire(),
    modules: [{ id: 'module1', table: T }],
    signalerConflits: () => undefined,
    nouvelUuid: () => 'op',
    maintenantIso: () => '2026-11-29T08:30:00.000Z',
  });
  return { client, chemins };
}

const entier = (revision: number, ids: string[]) => ({ ok: true, revision, compte: { id: 'marie' }, structure: {}, tables: { [T]: ids.map((id) => f(id)) }, tombstones: [] });
const ids = (client: ClientCollaborateur) => client.lireEtat().tables[T].map((l) => l.id);

describe('the client', () => {
  it('lays a delta over its tables, then asks from the new revision', async () => {
    const { client, chemins } = clientScripte([entier(7, ['r1', 'r2', 'r3']), delta()]);
    await client.ouvrirSession('j', { id: 'marie' }, {});
    await client.rafraichir();
    expect(ids(client)).toEqual(['r2', 'r3']);
    expect(client.lireEtat().tables[T][0]).toMatchObject({ theme_rencontre: 'Deux bis' });
    await client.rafraichir();
    expect(chemins).toEqual(['/api/wifi/snapshot', '/api/wifi/snapshot?depuis=7', '/api/wifi/snapshot?depuis=9']);
  });

  it.each([
    ['a record without id', delta({ tables: { [T]: [f('r4'), { theme_rencontre: 'x' }] } })],
    ['marks that are not a list', delta({ tombstones: 'r1' })],
    ['a delta counting from a revision not reached here', delta({ depuis: 8, revision: 10 })],
  ])('malformed delta (%s): the tables stay as they were', async (_cas, mauvais) => {
    const { client, chemins } = clientScripte([entier(7, ['r1', 'r2', 'r3']), mauvais, entier(11, ['r3'])]);
    await client.ouvrirSession('j', { id: 'marie' }, {});
    const avant = client.lireEtat().tables;
    await client.rafraichir();
    expect(client.lireEtat().tables).toBe(avant);
    await client.rafraichir();
    expect(ids(client)).toEqual(['r3']);
    expect(chemins.slice(0, 2)).toEqual(['/api/wifi/snapshot', '/api/wifi/snapshot?depuis=7']);
  });

  it('an answer older than the revision held never takes the tables back', async () => {
    const { client } = clientScripte([entier(7, ['r1', 'r2']), entier(6, ['r1']), { ...delta(), revision: 7, depuis: 5 }]);
    await client.ouvrirSession('j', { id: 'marie' }, {});
    await client.rafraichir();
    await client.rafraichir();
    expect(ids(client)).toEqual(['r1', 'r2']);
    expect(client.lireEtat().enLigne).toBe(true);
  });
});

describe('the held read', () => {
  /** A server whose held reads answer only when the test says so; other reads answer at once. */
  function serveurAMain(premiere: unknown) {
    const chemins: string[] = [];
    const tenues: Array<(issue: IssueHttp) => void> = [];
    let courante: unknown = premiere;
    const transport = (a: Appel): Promise<IssueHttp> => {
      chemins.push(a.chemin);
      if (a.chemin.includes('attendre=')) {
        expect(a.delaiMs).toBeGreaterThan(25_000);
        return new Promise((ok) => tenues.push(ok));
      }
      return Promise.resolve(http(courante));
    };
    const client = new ClientCollaborateur({
      transport,
      stockageLocal: () => stockageMemoire(),
      stockageSession: () => stockageMemoire(),
      modules: [{ id: 'module1', table: T }],
      signalerConflits: () => undefined,
      nouvelUuid: () => 'op',
      maintenantIso: () => '2026-11-29T08:30:00.000Z',
      attenteLongue: true,
    });
    const tenuesEnvoyees = () => chemins.filter((c) => c.includes('attendre='));
    const repondre = async (issue: IssueHttp) => {
      tenues.shift()!(issue);
      for (let i = 0; i < 5; i++) await Promise.resolve();
    };
    return { client, chemins, tenuesEnvoyees, repondre, lire: (c: unknown) => (courante = c) };
  }

  it('news: laid over and asked again at once, from the new revision; nothing new, a failure or a server that does not wait: asked again only after the next read that succeeds', async () => {
    const s = serveurAMain(entier(7, ['r1', 'r2']));
    await s.client.ouvrirSession('j', { id: 'marie' }, {});
    expect(s.tenuesEnvoyees()).toEqual(['/api/wifi/snapshot?depuis=7&attendre=25']);

    await s.repondre(http(delta({ depuis: 7, revision: 8, tombstones: [] })));
    expect(ids(s.client)).toEqual(['r1', 'r2']);
    expect(s.client.lireEtat().tables[T][1]).toMatchObject({ theme_rencontre: 'Deux bis' });
    expect(s.tenuesEnvoyees()).toEqual(['/api/wifi/snapshot?depuis=7&attendre=25', '/api/wifi/snapshot?depuis=8&attendre=25']);

    for (const fin of [http({ ok: true, revision: 8, inchange: true }), ECHEC_RESEAU, http({ ok: false, erreur: 'Occupé.' }, 503)]) {
      const avant = s.tenuesEnvoyees().length;
      await s.repondre(fin);
      expect(s.tenuesEnvoyees()).toHaveLength(avant);
      s.lire({ ok: true, revision: 8, inchange: true });
      await s.client.rafraichir();
      expect(s.tenuesEnvoyees()).toHaveLength(avant + 1);
      // A read made while one is held does not open a second one.
      await s.client.rafraichir();
      expect(s.tenuesEnvoyees()).toHaveLength(avant + 1);
    }
    expect(s.client.lireEtat()).toMatchObject({ enLigne: true, compte: { id: 'marie' } });
  });

  it('an answer a periodic read overtook never takes the tables back', async () => {
    const s = serveurAMain(entier(7, ['r1']));
    await s.client.ouvrirSession('j', { id: 'marie' }, {});
    s.lire(entier(9, ['r1', 'r2', 'r3']));
    await s.client.rafraichir();
    await s.repondre(http(entier(8, ['r1', 'r2'])));
    expect(ids(s.client)).toEqual(['r1', 'r2', 'r3']);
  });

  it('401 signs the phone out; after `fermer` no read is held until a session opens again', async () => {
    const s = serveurAMain(entier(7, ['r1']));
    await s.client.ouvrirSession('j', { id: 'marie' }, {});
    await s.repondre(http({ ok: false, erreur: 'Session révoquée par le Propriétaire.' }, 401));
    expect(s.client.lireEtat()).toMatchObject({ compte: null, tables: {}, messageConnexion: 'Session révoquée par le Propriétaire.' });

    await s.client.ouvrirSession('k', { id: 'marie' }, {});
    expect(s.tenuesEnvoyees()).toHaveLength(2);
    s.client.fermer();
    await s.repondre(http(delta({ depuis: 7, revision: 8, tombstones: [] })));
    expect(ids(s.client)).toEqual(['r1']);
    await s.client.rafraichir();
    expect(s.tenuesEnvoyees()).toHaveLength(2);
  });
});
