// The sharing server and the owner's store apply one set of record rules: against the real server
// (run without a window), the owner's relay and the real store, what the server accepts is what
// the store keeps, and what the store would refuse is refused to the phone with its reason. The
// phone's periodic read costs a few bytes while nothing changed, and a throttled sign-in says so.
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { hacherSecret } from '../core/comptes/hachage';
import { db } from '../core/db';
import { enregistrerFiche } from '../core/store';
import { LONGUEUR_MAX_TEXTE, NOMBRE_MAX_CHAMPS } from '../core/store/reglesFiche';
import { viderBase } from '../essais/base';
import { lancerServeurPartage, type ServeurPartageEssai } from '../essais/serveurPartage';
import { stockageMemoire } from '../essais/stockage';
import { ClientCollaborateur } from './collaborateur/client';
import { seConnecter, validerInvitation, type Outils, type SaisieConnexion } from './collaborateur/connexion';
import { transportFetch, type Transport } from './collaborateur/transport';
import type { IssueHttp } from './collaborateur/protocole';
import { ROUTES_WIFI } from './collaborateur/routes';
import { creerCollaborateur } from './equipe/operations';
import { RelaisPartage } from './relais/relais';

const T = 'reunions_priere';
const PROPRIETAIRE = 'admin01';
let serveur: ServeurPartageEssai;
let relais: RelaisPartage;
let base: string;

beforeEach(async () => {
  await viderBase();
  await db.comptes.put({ id: 'proprio', identifiant: PROPRIETAIRE, nom_affiche: PROPRIETAIRE, nom_complet: 'Awa Proprio', role: 'proprietaire', sel_hex: '00', pin_hash_hex: 'x', actif: true, cree_le: '' });
  serveur = lancerServeurPartage();
  relais = new RelaisPartage({ pont: serveur, utilisateur: () => PROPRIETAIRE, origine: () => 'talvor://app' });
  expect(await relais.basculerPartage()).toMatchObject({ ok: true });
  base = `http://127.0.0.1:${relais.lire().statut.port}`;
});
afterEach(async () => {
  relais.fermer();
  await serveur.fermer();
});

/** A transport that keeps every answer, as the phone's page would receive it. */
function transportEspion(): { transport: Transport; reponses: IssueHttp[]; chemins: string[] } {
  const reel = transportFetch(base);
  const reponses: IssueHttp[] = [];
  const chemins: string[] = [];
  return {
    reponses,
    chemins,
    transport: async (appel) => {
      chemins.push(appel.chemin);
      const r = await reel(appel);
      reponses.push(r);
      return r;
    },
  };
}

function outils(transport: Transport): Outils {
  return { transport, hacher: hacherSecret, nouveauSel: () => 'ab'.repeat(16), libelleAppareil: 'Téléphone' };
}

const saisie = (identifiant: string, pin: string, s: Partial<SaisieConnexion> = {}): SaisieConnexion => ({
  identifiant,
  pin,
  motDePasse: 'initial-1',
  nouveauMdp: 'personnel-2',
  confirmationMdp: 'personnel-2',
  nouveauPin: '654321',
  confirmationPin: '654321',
  ...s,
});

/** A collaborator with a first access done through the phone's own sign-in steps; its session token. */
async function collaborateur(identifiant: string): Promise<string> {
  const r = await creerCollaborateur(
    { nomComplet: `Frère ${identifiant}`, identifiant, pin: '111111', motDePasse: 'initial-1', telephone: '', role: 'gestionnaire' },
    relais.adresseBase(),
    PROPRIETAIRE,
  );
  expect(r.ok).toBe(true);
  await relais.pousserInstantane();
  const o = outils(transportFetch(base));
  const invitation = await validerInvitation(r.invitation!.code, o);
  if (!invitation.ok) throw new Error(invitation.message);
  const connexion = await seConnecter(saisie(identifiant, '111111'), invitation.compte, o);
  if (!connexion.ok) throw new Error(connexion.message);
  return connexion.jeton;
}

async function muter(jeton: string, corps: object): Promise<{ statut: number; corps: Record<string, unknown> }> {
  const r = await fetch(`${base}${ROUTES_WIFI.changement}`, { method: 'POST', headers: { 'content-type': 'application/json', authorization: `Bearer ${jeton}` }, body: JSON.stringify(corps) });
  return { statut: r.status, corps: (await r.json()) as Record<string, unknown> };
}

const upsert = (op: string, record: Record<string, unknown>, table = T) => ({ type: 'upsert', table, op_uuid: op, record });

describe('a collaborator’s change', () => {
  it('is refused with the store’s reason when the store would refuse it, and kept by the store when accepted', async () => {
    const jeton = await collaborateur('jean');
    const champs = (n: number) => Object.fromEntries([['id', 'large'], ...Array.from({ length: n - 1 }, (_, i) => [`c${i}`, 'v'])]);
    const refusees: Array<[string, object, number, string]> = [
      ['note of 100 001 characters', upsert('r1', { id: 'a', observations: 'a'.repeat(LONGUEUR_MAX_TEXTE + 1) }), 400, `Fiche refusée : le champ « observations » dépasse ${LONGUEUR_MAX_TEXTE} caractères.`],
      ['201 fields', upsert('r2', champs(201)), 400, 'Fiche refusée : trop de champs (200 au plus).'],
      ['field name of 101 characters', upsert('r3', { id: 'b', ['k'.repeat(101)]: 'v' }), 400, 'Fiche refusée : nom de champ invalide (100 caractères au plus).'],
      ['object value', upsert('r4', { id: 'c', theme_rencontre: { html: '<b>' } }), 400, "Fiche refusée : le champ « theme_rencontre » n'a pas un type accepté."],
      ['accounts table', upsert('r5', { id: 'proprio', role: 'lecteur' }, 'comptes'), 403, "Modification refusée : la table « comptes » n'est pas modifiable depuis un appareil collaborateur."],
    ];
    for (const [cas, corps, statut, erreur] of refusees) {
      expect(await muter(jeton, corps), cas).toEqual({ statut, corps: { ok: false, erreur } });
    }
    const acceptees = [
      upsert('a1', { id: 'a', observations: 'a'.repeat(LONGUEUR_MAX_TEXTE) }),
      upsert('a2', { id: 'b', ['k'.repeat(100)]: 'v' }),
      // With the envelope the server sets (5 fields) and the store's `est_exemple`: 200 stored.
      upsert('a3', champs(NOMBRE_MAX_CHAMPS - 6)),
    ];
    for (const corps of acceptees) expect((await muter(jeton, corps)).statut).toBe(200);

    // The owner's relay takes every accepted change into the store, and nothing else.
    expect(await relais.cycleRelais()).toMatchObject({ appliquees: 3, refusees: 0, ignorees: 0 });
    expect(((await db.table(T).get('a')) as Record<string, unknown>).observations).toHaveLength(LONGUEUR_MAX_TEXTE);
    expect(await db.table(T).get('b')).toHaveProperty('k'.repeat(100), 'v');
    const large = (await db.table(T).get('large')) as Record<string, unknown>;
    expect(Object.keys(large)).toHaveLength(NOMBRE_MAX_CHAMPS);
    // The record as stored, sent back by the phone after an edit, still meets the rules.
    expect((await muter(jeton, upsert('a4', { ...large, c1: 'modifié' }))).statut).toBe(200);
    expect(await db.comptes.get('proprio')).toMatchObject({ role: 'proprietaire' });
  });
});

describe('the phone’s periodic read', () => {
  it('gets a few bytes while the snapshot is unchanged and keeps its tables, then the whole snapshot after a change', async () => {
    const jeton = await collaborateur('jean');
    await enregistrerFiche(T, { id: 'r1', theme_rencontre: 'Louange' }, PROPRIETAIRE);
    await relais.pousserInstantane();
    const espion = transportEspion();
    const client = new ClientCollaborateur({
      transport: espion.transport,
      stockageLocal: () => stockageMemoire(),
      stockageSession: () => stockageMemoire(),
      modules: [{ id: 'module1', table: T }],
      signalerConflits: () => undefined,
      nouvelUuid: () => crypto.randomUUID(),
      maintenantIso: () => new Date().toISOString(),
    });
    await client.ouvrirSession(jeton, { id: 'x', identifiant: 'jean' }, {});
    const revision = (espion.reponses.at(-1) as { corps: { revision: number } }).corps.revision;
    expect(client.lireEtat().tables[T].map((f) => f.theme_rencontre)).toEqual(['Louange']);

    await client.rafraichir();
    expect(espion.chemins.at(-1)).toBe(`${ROUTES_WIFI.instantane}?depuis=${revision}`);
    expect(espion.reponses.at(-1)).toMatchObject({ statut: 200, corps: { ok: true, revision, inchange: true } });
    expect(Object.keys((espion.reponses.at(-1) as { corps: object }).corps).sort()).toEqual(['inchange', 'ok', 'revision']);
    expect(client.lireEtat().tables[T].map((f) => f.theme_rencontre)).toEqual(['Louange']);
    expect(client.lireEtat().enLigne).toBe(true);

    await enregistrerFiche(T, { id: 'r2', theme_rencontre: 'Prière' }, PROPRIETAIRE);
    await relais.pousserInstantane();
    await client.rafraichir();
    expect(espion.chemins.at(-1)).toBe(`${ROUTES_WIFI.instantane}?depuis=${revision}`);
    expect(espion.reponses.at(-1)).toMatchObject({ statut: 200, corps: { ok: true, revision: revision + 1, tables: { [T]: expect.any(Array) } } });
    expect(client.lireEtat().tables[T].map((f) => f.theme_rencontre).sort()).toEqual(['Louange', 'Prière']);
  });
});

describe('a throttled sign-in', () => {
  it('tells the wait, not a wrong PIN, when the right PIN is typed meanwhile', async () => {
    await collaborateur('jean');
    // Hashes made beforehand: the six attempts follow one another at once, well within the first wait.
    const sel = outils(transportFetch(base)).nouveauSel();
    const haches = new Map<string, string>();
    for (const secret of ['000000', '654321', 'personnel-2']) haches.set(secret, await hacherSecret(secret, sel));
    const o: Outils = { ...outils(transportFetch(base)), hacher: async (secret) => haches.get(secret) ?? '' };
    const connu = { identifiant: 'jean', nom: '', sel: '', aMotDePasse: false, premierAcces: false, code: '' };
    for (let i = 0; i < 5; i++) {
      expect(await seConnecter(saisie('jean', '000000', { motDePasse: 'personnel-2' }), connu, o)).toMatchObject({ ok: false, message: 'Code PIN incorrect.' });
    }
    const r = await seConnecter(saisie('jean', '654321', { motDePasse: 'personnel-2' }), connu, o);
    expect(r.ok).toBe(false);
    expect(r.ok ? '' : r.message).toMatch(/^Trop de tentatives : réessayez dans [1-9]\d* s\.$/);
  });
});
