// Phones reading what changed since the revision they hold, and holding one read open, against the
// real sharing server and the owner's real relay and store: whatever way a phone reads, it ends
// with the tables a whole read of the same revision gives, in the same order.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { db } from '../../core/db';
import { enregistrerFiche } from '../../core/store';
import { basculerActivation } from '../equipe/operations';
import { viderBase } from '../../essais/base';
import { ClientCollaborateur as AppelsHttp, lancerServeurPartage } from '../../essais/serveurPartage';
import { stockageMemoire } from '../../essais/stockage';
import { ClientCollaborateur } from './client';
import { arreterPartage, demarrerPartage, ouvrirSessionHttp, PROPRIETAIRE, type PartageEssai } from './partageReel.testutil';
import { ECHEC_RESEAU, type IssueHttp, type Tables } from './protocole';
import { ROUTES_WIFI } from './routes';
import { transportFetch, type Appel, type Transport } from './transport';

const T = 'reunions_priere';
let p: PartageEssai;
const clients: ClientCollaborateur[] = [];

beforeEach(async () => {
  await viderBase();
  p = await demarrerPartage(lancerServeurPartage());
  for (const id of ['r1', 'r2', 'r3']) await enregistrerFiche(T, { id, theme_rencontre: `Thème ${id}` }, PROPRIETAIRE);
  await p.relais.pousserInstantane();
});
afterEach(async () => {
  clients.splice(0).forEach((c) => c.fermer());
  await arreterPartage(p);
});

interface Echange {
  chemin: string;
  issue: IssueHttp;
}

/** A phone's client on the running server (whichever it is now), each exchange kept. */
function telephone(jeton: string, identifiant: string, attenteLongue = false) {
  const echanges: Echange[] = [];
  const envoyes: string[] = [];
  const transport: Transport = async (a: Appel) => {
    envoyes.push(a.chemin);
    const issue = await transportFetch(p.base)(a);
    echanges.push({ chemin: a.chemin, issue });
    return issue;
  };
  const local = stockageMemoire();
  const client = new ClientCollaborateur({
    transport,
    stockageLocal: () => local,
    stockageSession: () => stockageMemoire(),
    modules: [{ id: 'module1', table: T }],
    signalerConflits: () => undefined,
    nouvelUuid: () => crypto.randomUUID(),
    maintenantIso: () => new Date().toISOString(),
    attenteLongue,
  });
  clients.push(client);
  const ouvrir = () => client.ouvrirSession(jeton, { id: 'x', identifiant }, {});
  const derniere = () => corps(echanges.at(-1)!.issue);
  return { client, echanges, envoyes, ouvrir, derniere };
}

function corps(issue: IssueHttp): Record<string, unknown> {
  if (issue === ECHEC_RESEAU) throw new Error('aucune réponse');
  return issue.corps as Record<string, unknown>;
}

async function http(jeton: string): Promise<AppelsHttp> {
  const h = new AppelsHttp(p.base);
  h.jeton = jeton;
  return h;
}

/** A whole read of the server as it is now, as a phone signing in makes it. */
async function lectureEntiere(jeton: string): Promise<Tables> {
  const neuf = telephone(jeton, 'neuf');
  await neuf.ouvrir();
  expect(neuf.derniere()).not.toHaveProperty('depuis');
  return neuf.client.lireEtat().tables;
}

const changer = async (h: AppelsHttp, c: Record<string, unknown>) => expect((await h.appel(ROUTES_WIFI.changement, { op_uuid: crypto.randomUUID(), table: T, ...c })).statut).toBe(200);
const ids = (t: Tables) => t[T].map((f) => f.id);

describe('a phone that holds a revision', () => {
  it('at the current one gets nothing; behind, exactly the changes since, deletions included, and it ends as a whole read', async () => {
    const marie = await ouvrirSessionHttp(p, 'marie');
    const jean = await ouvrirSessionHttp(p, 'jean');
    const tel = telephone(marie.jeton, 'marie');
    await tel.ouvrir();
    const revision = tel.derniere().revision as number;

    await tel.client.rafraichir();
    expect(tel.envoyes.at(-1)).toBe(`${ROUTES_WIFI.instantane}?depuis=${revision}`);
    expect(tel.derniere()).toEqual({ ok: true, revision, inchange: true });

    const h = await http(jean.jeton);
    await changer(h, { type: 'upsert', record: { id: 'r4', theme_rencontre: 'Nouvelle' } });
    await changer(h, { type: 'upsert', record: { id: 'r2', theme_rencontre: 'Corrigée', version_enregistrement: 1 }, base_version: 1 });
    await changer(h, { type: 'delete', id: 'r1' });

    await tel.client.rafraichir();
    const delta = tel.derniere();
    expect(delta).toMatchObject({ ok: true, revision: revision + 3, depuis: revision, compte: { identifiant: 'marie' } });
    expect(delta).not.toHaveProperty('structure');
    expect((delta.tables as Tables)[T].map((f) => [f.id, f.theme_rencontre])).toEqual([
      ['r2', 'Corrigée'],
      ['r4', 'Nouvelle'],
    ]);
    expect(delta.tombstones).toEqual([expect.objectContaining({ table: T, id: 'r1', deleted_by: 'jean' })]);
    expect(ids(tel.client.lireEtat().tables)).toEqual(['r2', 'r3', 'r4']);
    expect(tel.client.lireEtat().tables).toEqual(await lectureEntiere(jean.jeton));
  });

  it('beyond the server’s log (the owner pushed the whole snapshot) or after a restart of the tool, gets the whole snapshot', async () => {
    const marie = await ouvrirSessionHttp(p, 'marie');
    const jean = await ouvrirSessionHttp(p, 'jean');
    const tel = telephone(marie.jeton, 'marie');
    await tel.ouvrir();
    await changer(await http(jean.jeton), { type: 'delete', id: 'r3' });
    await enregistrerFiche(T, { id: 'r5', theme_rencontre: 'Du propriétaire' }, PROPRIETAIRE);
    // A table cleared without tombstones (as a restore does) goes as the whole snapshot.
    await db.table('caisse_velisa').clear();
    await p.relais.cycleRelais();
    await tel.client.rafraichir();
    expect(tel.envoyes.at(-1)).toMatch(/\?depuis=\d+$/);
    expect(tel.derniere()).not.toHaveProperty('depuis');
    expect(ids(tel.client.lireEtat().tables)).toEqual(['r1', 'r2', 'r5']);
    expect(tel.client.lireEtat().tables).toEqual(await lectureEntiere(jean.jeton));

    // The same folder again: the sessions are kept, the log is not.
    const dossier = p.serveur.dossier;
    await arreterPartage(p, true);
    await enregistrerFiche(T, { id: 'r6', theme_rencontre: 'Pendant l’arrêt' }, PROPRIETAIRE);
    p = await demarrerPartage(lancerServeurPartage(dossier), false);
    // Started again, the server goes on from the revision its clean end kept; once anything moves
    // it past that, what a phone holds from before can no longer be told as changes.
    await enregistrerFiche(T, { id: 'r7', theme_rencontre: 'Après le départ' }, PROPRIETAIRE);
    await p.relais.cycleRelais();
    await tel.client.rafraichir();
    expect(tel.envoyes.at(-1)).toMatch(/\?depuis=\d+$/);
    expect(tel.derniere()).toMatchObject({ ok: true, tables: expect.any(Object) });
    expect(tel.derniere()).not.toHaveProperty('depuis');
    expect(ids(tel.client.lireEtat().tables)).toEqual(['r1', 'r2', 'r5', 'r6', 'r7']);
    expect(tel.client.lireEtat().tables).toEqual(await lectureEntiere(jean.jeton));
  });

  it('beside a client that never names a revision: that one keeps getting whole snapshots, and all converge', async () => {
    const marie = await ouvrirSessionHttp(p, 'marie');
    const jean = await ouvrirSessionHttp(p, 'jean');
    const ancien = await ouvrirSessionHttp(p, 'paul');
    const a = telephone(marie.jeton, 'marie');
    const b = telephone(jean.jeton, 'jean');
    await a.ouvrir();
    await b.ouvrir();
    expect((await a.client.envoyerMutation({ type: 'upsert', table: T, record: { id: 'r7', theme_rencontre: 'De Marie' } })).ok).toBe(true);
    expect((await b.client.envoyerMutation({ type: 'delete', table: T, id: 'r2' })).ok).toBe(true);
    expect((await b.client.envoyerMutation({ type: 'upsert', table: T, record: { id: 'r8', theme_rencontre: 'De Jean' } })).ok).toBe(true);
    await a.client.rafraichir();
    expect(a.derniere()).toMatchObject({ depuis: expect.any(Number) });

    const vieux = await (await http(ancien.jeton)).appel<Record<string, unknown>>(ROUTES_WIFI.instantane);
    expect(vieux.statut).toBe(200);
    expect(vieux.corps).not.toHaveProperty('depuis');
    const sesTables = vieux.corps.tables as Tables;
    expect(ids(sesTables)).toEqual(['r1', 'r3', 'r7', 'r8']);
    expect(a.client.lireEtat().tables[T]).toEqual(sesTables[T]);
    expect(b.client.lireEtat().tables[T]).toEqual(sesTables[T]);

    // The owner takes the changes in and pushes its own order; every phone follows.
    await p.relais.cycleRelais();
    await a.client.rafraichir();
    await b.client.rafraichir();
    const apres = (await (await http(ancien.jeton)).appel<{ tables: Tables }>(ROUTES_WIFI.instantane)).corps.tables;
    expect(a.client.lireEtat().tables[T]).toEqual(apres[T]);
    expect(b.client.lireEtat().tables[T]).toEqual(apres[T]);
    expect((await db.table(T).toArray()).map((f) => f.id)).toEqual(ids(apres));
  });
});

describe('the read a phone holds open', () => {
  /** A phone signed in with its held read started, and the paths it asked for. */
  async function telephoneEnAttente(identifiant: string) {
    const s = await ouvrirSessionHttp(p, identifiant);
    const tel = telephone(s.jeton, identifiant, true);
    await tel.ouvrir();
    await vi.waitFor(() => expect(tel.envoyes.at(-1)).toMatch(/&attendre=25$/), { timeout: 5000 });
    return { ...tel, compte: s.compte };
  }

  it('answers with another phone’s accepted change, which the phone lays over its tables at once', async () => {
    const tel = await telephoneEnAttente('marie');
    const lecturesAvant = tel.envoyes.length;
    const jean = await ouvrirSessionHttp(p, 'jean');
    await changer(await http(jean.jeton), { type: 'upsert', record: { id: 'r9', theme_rencontre: 'Aussitôt' } });

    await vi.waitFor(() => expect(ids(tel.client.lireEtat().tables)).toContain('r9'), { timeout: 20_000, interval: 20 });
    // Other held reads may have answered meanwhile (the owner's own pushes): the one that brought r9.
    const reponse = tel.echanges.find(
      (e) => /&attendre=25$/.test(e.chemin) && e.issue !== ECHEC_RESEAU && 'depuis' in (e.issue.corps as object) && ((corps(e.issue).tables as Tables)[T] ?? []).some((f) => f.id === 'r9'),
    );
    expect(reponse).toBeDefined();
    // Only held reads were made meanwhile: no periodic read brought it.
    expect(tel.envoyes.slice(lecturesAvant).every((c) => c.endsWith('&attendre=25'))).toBe(true);
    expect(tel.client.lireEtat().tables).toEqual(await lectureEntiere(jean.jeton));
    // And one is held again, from the new revision.
    await vi.waitFor(() => expect(tel.envoyes.at(-1)).toBe(`${ROUTES_WIFI.instantane}?depuis=${String(corps(reponse!.issue).revision)}&attendre=25`), { timeout: 5000 });
  });

  it('of a session the owner revokes answers 401, and the phone is signed out', async () => {
    const tel = await telephoneEnAttente('marie');
    expect((await basculerActivation(tel.compte.id, PROPRIETAIRE)).ok).toBe(true);
    await p.relais.apresActivation(tel.compte.id);

    await vi.waitFor(() => expect(tel.client.lireEtat().compte).toBeNull(), { timeout: 20_000, interval: 20 });
    const held = tel.echanges.filter((e) => /&attendre=25$/.test(e.chemin));
    expect(held.at(-1)?.issue).toMatchObject({ statut: 401 });
    expect(tel.client.lireEtat()).toMatchObject({ tables: {}, messageConnexion: expect.stringMatching(/./) });
    expect(tel.envoyes.filter((c) => !c.includes('attendre'))).toHaveLength(1);
  });
});
