// The collaborator client against the real sharing server (run without a window) and the owner's
// real relay and store: a browser whose storage is full never reports a change as kept when it is
// in no list, and a creation replayed after the server forgot its operation id never overwrites.
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { db } from '../../core/db';
import type { ConflitSync } from '../../core/store';
import { viderBase } from '../../essais/base';
import { ClientCollaborateur as AppelsHttp, lancerServeurPartage } from '../../essais/serveurPartage';
import { stockageMemoire, stockagePlein, type StockageEssai } from '../../essais/stockage';
import { ClientCollaborateur } from './client';
import { lireFile } from './fileHorsLigne';
import { arreterPartage, demarrerPartage, ouvrirSessionHttp, type PartageEssai } from './partageReel.testutil';
import { ECHEC_RESEAU, MESSAGES } from './protocole';
import { ROUTES_WIFI } from './routes';
import { transportFetch, type Transport } from './transport';

const T = 'reunions_priere';
let p: PartageEssai;
let base = '';

beforeEach(async () => {
  await viderBase();
  p = await demarrerPartage(lancerServeurPartage());
  base = p.base;
});
afterEach(() => arreterPartage(p));

const session = (identifiant: string) => ouvrirSessionHttp(p, identifiant);

let n = 0;
/** The phone's client as the page builds it, on the given browser storage and transport. */
async function telephone(identifiant: string, local: StockageEssai, transport: Transport = transportFetch(base)) {
  const conflits: ConflitSync[] = [];
  const client = new ClientCollaborateur({
    transport,
    stockageLocal: () => local,
    stockageSession: () => stockageMemoire(),
    modules: [{ id: 'module1', table: T }],
    signalerConflits: (c) => conflits.push(...c),
    nouvelUuid: () => `op-${identifiant}-${++n}-${Math.random().toString(16).slice(2)}`,
    maintenantIso: () => new Date().toISOString(),
  });
  const { jeton, compte } = await session(identifiant);
  await client.ouvrirSession(jeton, { id: compte.id, identifiant, nom_complet: compte.nom_complet, role: 'gestionnaire' }, {});
  return { client, conflits, jeton };
}

const reunion = (id: string, theme: string) => ({ id, theme_rencontre: theme, version_enregistrement: 1 });
const creer = (client: ClientCollaborateur, id: string, theme: string) => client.envoyerMutation({ type: 'upsert', table: T, record: reunion(id, theme) });

async function copieServeur(jeton: string, id: string): Promise<Record<string, unknown> | undefined> {
  const http = new AppelsHttp(base);
  http.jeton = jeton;
  const r = await http.appel<{ tables: Record<string, Array<Record<string, unknown>>> }>(ROUTES_WIFI.instantane);
  return r.corps.tables[T]?.find((f) => f.id === id);
}

describe('a browser whose storage is full', () => {
  it('online: the change goes straight to the owner’s device, and the phone says so', async () => {
    const { client } = await telephone('jean', stockagePlein());
    const r = await creer(client, 'r1', 'Envoyée sans brouillon');
    expect(r).toMatchObject({ ok: true, message: MESSAGES.envoiDirect, record: { id: 'r1', version_enregistrement: 1 } });
    await p.relais.cycleRelais();
    expect(await db.table(T).get('r1')).toMatchObject({ theme_rencontre: 'Envoyée sans brouillon' });
    expect(client.lireEtat().tables[T].map((f) => f.id)).toEqual(['r1']);
  });

  it('server unreachable: the save fails with the storage message; nothing is shown as kept, nothing waits', async () => {
    const local = stockagePlein();
    const { client } = await telephone('jean', local);
    await arreterPartage(p);
    const r = await creer(client, 'r1', 'Perdue ?');
    expect(r).toEqual({ ok: false, message: MESSAGES.memoirePleine });
    expect(lireFile(local)).toEqual([]);
    expect(client.lireEtat()).toMatchObject({ enAttente: 0, enLigne: false });
    expect(client.lireEtat().tables[T]).toEqual([]);
  });
});

describe('a creation replayed after the server forgot its operation id', () => {
  /**
   * The phone's creation reaches the server, but its answer is lost (the Wi-Fi drops): it stays in
   * the phone's list. Meanwhile another collaborator makes 1 000 changes (an import), and then,
   * optionally, edits the created record.
   */
  async function creationRejoueeApres1000(modifieeAilleurs: boolean) {
    let perdre = true;
    const reel = transportFetch(base);
    const transport: Transport = async (appel) => {
      const r = await reel(appel);
      if (perdre && appel.chemin === ROUTES_WIFI.changement) {
        perdre = false;
        return ECHEC_RESEAU;
      }
      return r;
    };
    const local = stockageMemoire();
    const tel = await telephone('jean', local, transport);
    expect(await creer(tel.client, 'R', 'Du téléphone')).toMatchObject({ ok: true, horsLigne: true });
    expect(lireFile(local).map((c) => c.record?.id)).toEqual(['R']);

    const autre = new AppelsHttp(base);
    autre.jeton = (await session('marie')).jeton;
    for (let i = 0; i < 1000; i++) {
      const c = await autre.appel(ROUTES_WIFI.changement, { type: 'upsert', table: T, op_uuid: `import-${i}`, record: { id: `imp-${i}`, theme_rencontre: `Import ${i}` }, base_version: 0 });
      expect(c.statut).toBe(200);
    }
    if (modifieeAilleurs) {
      const m = await autre.appel(ROUTES_WIFI.changement, { type: 'upsert', table: T, op_uuid: 'edition-marie', record: { id: 'R', theme_rencontre: 'Corrigée par Marie' }, base_version: 1 });
      expect(m.statut).toBe(200);
    }
    await p.relais.cycleRelais();
    await tel.client.cycle();
    await p.relais.cycleRelais();
    return { ...tel, local };
  }

  it('edited meanwhile by another: a conflict for the user, never an overwrite', async () => {
    const { client, conflits, jeton, local } = await creationRejoueeApres1000(true);
    expect(conflits).toEqual([expect.objectContaining({ id: 'R', source: 'wifi', distant: expect.objectContaining({ theme_rencontre: 'Corrigée par Marie', version_enregistrement: 2 }) })]);
    expect(await copieServeur(jeton, 'R')).toMatchObject({ theme_rencontre: 'Corrigée par Marie', version_enregistrement: 2 });
    expect(await db.table(T).get('R')).toMatchObject({ theme_rencontre: 'Corrigée par Marie', version_enregistrement: 2 });
    // It waits for the user's choice.
    expect(lireFile(local).map((c) => c.record?.id)).toEqual(['R']);
    expect(client.lireEtat().enAttente).toBe(1);
  }, 120_000);

  it('unchanged since: recognised as already taken, it leaves the list without a conflict or a new version', async () => {
    const { client, conflits, jeton, local } = await creationRejoueeApres1000(false);
    expect(conflits).toEqual([]);
    expect(lireFile(local)).toEqual([]);
    expect(client.lireEtat().enAttente).toBe(0);
    expect(await copieServeur(jeton, 'R')).toMatchObject({ theme_rencontre: 'Du téléphone', version_enregistrement: 1 });
    expect(await db.table(T).get('R')).toMatchObject({ theme_rencontre: 'Du téléphone', version_enregistrement: 1 });
  }, 120_000);
});
