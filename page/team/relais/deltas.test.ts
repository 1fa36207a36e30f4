// The owner's relay pushing only what changed, against the real sharing server (run without a
// window) and the real store: what each push carries, when the whole snapshot goes instead, that
// nothing is lost when a push fails, and that the server ends with what a whole install gives.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { db } from '../../core/db';
import type { Invitation } from '../../core/partage/invitation';
import { enregistrerFiche, supprimerFiches } from '../../core/store';
import { viderBase } from '../../essais/base';
import { ClientCollaborateur, lancerServeurPartage, type ServeurPartageEssai } from '../../essais/serveurPartage';
import { creerCollaborateur } from '../equipe/operations';
import { premierAccesHttp } from '../collaborateur/partageReel.testutil';
import { ROUTES_WIFI } from '../collaborateur/routes';
import { SourceInstantane } from './instantane';
import { RelaisPartage } from './relais';

const T = 'reunions_priere';
const M = 'membres_groupe';
const PROPRIETAIRE = 'admin01';

interface Envoi {
  commande: string;
  args: Record<string, unknown>;
}

let serveur: ServeurPartageEssai;
let relais: RelaisPartage;
let envois: Envoi[];
let vidanges = 0;
/** The next delta push fails on the way, as a broken bridge makes it. */
let couperDelta = false;

const pont = () => ({
  present: () => serveur.present(),
  invoquer: (commande: string, args: object) => {
    if (commande === 'tirer_mutations_wifi') vidanges++;
    if (commande === 'maj_snapshot_wifi' || commande === 'appliquer_delta_wifi') {
      envois.push({ commande, args: args as Record<string, unknown> });
      if (commande === 'appliquer_delta_wifi' && couperDelta) {
        couperDelta = false;
        return Promise.reject(new Error('Canal interrompu.'));
      }
    }
    return serveur.invoquer(commande, args);
  },
});

/** `signal`: cycles also run at the server's signal (else only when a test runs one). */
const nouveauRelais = (signal = false) =>
  new RelaisPartage({ pont: pont(), utilisateur: () => PROPRIETAIRE, origine: () => 'talvor://app', ecouterServeur: signal ? (r) => serveur.ecouterChangements(r) : () => () => undefined });

beforeEach(async () => {
  await viderBase();
  await db.comptes.put({ id: 'proprio', identifiant: PROPRIETAIRE, nom_affiche: PROPRIETAIRE, nom_complet: 'Awa Proprio', role: 'proprietaire', sel_hex: '00', pin_hash_hex: 'x', actif: true, cree_le: '' });
  serveur = lancerServeurPartage();
  envois = [];
  couperDelta = false;
  relais = nouveauRelais();
});
afterEach(async () => {
  relais.fermer();
  await serveur.fermer();
});

/** Starts sharing with a signed-in collaborator; the pushes seen so far are forgotten. */
async function demarrerAvecTelephone(): Promise<ClientCollaborateur> {
  expect((await relais.basculerPartage()).ok).toBe(true);
  const client = new ClientCollaborateur(`http://127.0.0.1:${relais.lire().statut.port}`);
  const r = await creerCollaborateur({ nomComplet: 'Frère Jean', identifiant: 'jean', pin: '111111', motDePasse: 'initial-1', telephone: '', role: 'gestionnaire' }, relais.adresseBase(), PROPRIETAIRE);
  await relais.pousserInstantane();
  await premierAccesHttp(client, 'jean', (r.invitation as Invitation).code, 'Téléphone');
  await relais.cycleRelais();
  envois = [];
  return client;
}

interface Vue {
  structure: Record<string, unknown>;
  tables: Record<string, Array<Record<string, unknown>>>;
  tombstones: Array<Record<string, unknown>>;
}

/** The server's copy as a phone reads it, in an order that does not depend on the way it was built. */
async function vueTelephone(client: ClientCollaborateur): Promise<Vue> {
  const { statut, corps } = await client.appel<Vue>(ROUTES_WIFI.instantane);
  expect(statut).toBe(200);
  const parId = (a: Record<string, unknown>, b: Record<string, unknown>) => String(a.id).localeCompare(String(b.id));
  const tables = Object.fromEntries(Object.entries(corps.tables).map(([nom, fiches]) => [nom, [...fiches].sort(parId)]));
  const tombstones = [...corps.tombstones].sort((a, b) => `${a.table}|${a.id}`.localeCompare(`${b.table}|${b.id}`));
  return { structure: corps.structure, tables, tombstones };
}

const commandes = () => envois.map((e) => e.commande);
const dernier = () => envois[envois.length - 1].args;

describe('deltas', () => {
  it('carry only the saved record, then a deletion with its tombstone; nothing goes when nothing changed', async () => {
    const client = await demarrerAvecTelephone();
    await enregistrerFiche(T, { id: 'r1', theme_rencontre: 'Louange' }, PROPRIETAIRE);
    await enregistrerFiche(T, { id: 'exercice', theme_rencontre: 'Formation' }, PROPRIETAIRE, true);
    expect(await relais.cycleRelais()).toMatchObject({ pousse: true });
    expect(commandes()).toEqual(['appliquer_delta_wifi']);
    const premier = dernier() as { tables: Record<string, { upserts?: Array<{ id: string }>; suppressions?: string[] }> };
    expect(Object.keys(dernier()).filter((k) => k !== 'base')).toEqual(['tables']);
    expect(premier.tables[T].upserts?.map((f) => f.id)).toEqual(['r1']);
    // A training record never leaves the device: for the server it is not there.
    expect(premier.tables[T].suppressions).toEqual(['exercice']);

    expect(await relais.cycleRelais()).toMatchObject({ pousse: false });
    expect(envois).toHaveLength(1);

    await supprimerFiches(T, ['r1'], PROPRIETAIRE);
    expect(await relais.cycleRelais()).toMatchObject({ pousse: true });
    expect(commandes()).toEqual(['appliquer_delta_wifi', 'appliquer_delta_wifi']);
    expect(dernier()).toMatchObject({ tables: { [T]: { suppressions: ['r1'] } }, tombstones: [{ table: T, id: 'r1', deleted_by: PROPRIETAIRE }] });
    expect(dernier().comptes).toBeUndefined();
    const vue = await vueTelephone(client);
    expect(vue.tables[T]).toEqual([]);
    expect(vue.tombstones.map((t) => `${t.table}:${t.id}`)).toEqual([`${T}:r1`]);
  });

  it('give way to the whole snapshot for a cleared table and when the server asks for it, then resume', async () => {
    const client = await demarrerAvecTelephone();
    await enregistrerFiche(M, { id: 'm1', nom_membre: 'Awa' }, PROPRIETAIRE);
    await relais.cycleRelais();
    await db.tableModule(M).clear();
    await enregistrerFiche(T, { id: 'r1', theme_rencontre: 'Louange' }, PROPRIETAIRE);
    await relais.cycleRelais();
    expect(commandes()).toEqual(['appliquer_delta_wifi', 'maj_snapshot_wifi']);
    expect((await vueTelephone(client)).tables[M]).toEqual([]);

    // Another push reached the server meanwhile: its copy is no longer the one the relay built on.
    await serveur.invoquer('maj_snapshot_wifi', { snapshotJson: JSON.stringify({ structure: { nomOrganisme: 'Autre' } }) });
    await enregistrerFiche(T, { id: 'r2', theme_rencontre: 'Prière' }, PROPRIETAIRE);
    await relais.cycleRelais();
    expect(commandes().slice(2)).toEqual(['appliquer_delta_wifi', 'maj_snapshot_wifi']);
    await enregistrerFiche(T, { id: 'r3', theme_rencontre: 'Action de grâce' }, PROPRIETAIRE);
    await relais.cycleRelais();
    expect(commandes().slice(4)).toEqual(['appliquer_delta_wifi']);
    expect((await vueTelephone(client)).tables[T].map((f) => f.id)).toEqual(['r1', 'r2', 'r3']);
    expect(relais.lire().echecEnvoi).toBeNull();
  });

  it('that fail on the way come back whole in the next push, which the owner is shown meanwhile', async () => {
    const client = await demarrerAvecTelephone();
    await enregistrerFiche(T, { id: 'r1', theme_rencontre: 'Louange' }, PROPRIETAIRE);
    couperDelta = true;
    expect(await relais.cycleRelais()).toBeNull();
    expect(relais.lire().echecEnvoi).toMatch(/Canal interrompu\.$/);
    await enregistrerFiche(T, { id: 'r2', theme_rencontre: 'Prière' }, PROPRIETAIRE);
    expect(await relais.cycleRelais()).toMatchObject({ pousse: true });
    expect(commandes()).toEqual(['appliquer_delta_wifi', 'appliquer_delta_wifi']);
    expect((dernier() as { tables: Record<string, { upserts: Array<{ id: string }> }> }).tables[T].upserts.map((f) => f.id).sort()).toEqual(['r1', 'r2']);
    expect(relais.lire().echecEnvoi).toBeNull();
    expect((await vueTelephone(client)).tables[T].map((f) => f.id)).toEqual(['r1', 'r2']);
  });

  it('put the owner’s record back on the server where the owner’s store refused a collaborator’s change', async () => {
    const client = await demarrerAvecTelephone();
    // Saved on the owner's device, not pushed yet, when a phone creates a record with the same id.
    await enregistrerFiche(T, { id: 'r1', theme_rencontre: 'Du bureau' }, PROPRIETAIRE);
    const creation = await client.appel(ROUTES_WIFI.changement, { type: 'upsert', table: T, op_uuid: 'op-1', record: { id: 'r1', theme_rencontre: 'Du téléphone' } });
    expect(creation.statut).toBe(200);
    expect(await relais.cycleRelais()).toMatchObject({ refusees: 1, pousse: true });
    expect(commandes()).toEqual(['appliquer_delta_wifi']);
    expect((await vueTelephone(client)).tables[T].map((f) => f.theme_rencontre)).toEqual(['Du bureau']);
    expect(await db.table(T).get('r1')).toMatchObject({ theme_rencontre: 'Du bureau' });
  });

  it('leave the server with what a whole install of the same data gives', async () => {
    const client = await demarrerAvecTelephone();
    const etapes: Array<() => Promise<unknown>> = [
      () => enregistrerFiche(T, { id: 'r1', theme_rencontre: 'Louange' }, PROPRIETAIRE),
      () => enregistrerFiche(M, { id: 'm1', nom_membre: 'Awa' }, PROPRIETAIRE),
      () => client.appel(ROUTES_WIFI.changement, { type: 'upsert', table: T, op_uuid: 'op-1', record: { id: 'r2', theme_rencontre: 'Du téléphone' } }),
      () => enregistrerFiche(T, { id: 'r1', theme_rencontre: 'Louange et adoration' }, PROPRIETAIRE),
      () => supprimerFiches(M, ['m1'], PROPRIETAIRE),
      () => client.appel(ROUTES_WIFI.changement, { type: 'delete', table: T, op_uuid: 'op-2', id: 'r1' }),
      () => enregistrerFiche(M, { id: 'm1', nom_membre: 'Awa revenue' }, PROPRIETAIRE),
      () => db.parametres.put({ cle: 'structure', valeur: { nomOrganisme: 'Groupe Béthel' } }),
      () => db.comptes.update('proprio', { nom_complet: 'Awa Proprio Mbala' }),
    ];
    for (const etape of etapes) {
      await etape();
      await relais.cycleRelais();
    }
    expect(new Set(commandes())).toEqual(new Set(['appliquer_delta_wifi']));
    const parDeltas = await vueTelephone(client);
    expect(parDeltas.tables[T].map((f) => f.id)).toEqual(['r2']);
    expect(parDeltas.structure.nomOrganisme).toBe('Groupe Béthel');

    const source = new SourceInstantane();
    try {
      await serveur.invoquer('maj_snapshot_wifi', { snapshotJson: (await source.construire()).texte });
    } finally {
      source.fermer();
    }
    expect(await vueTelephone(client)).toEqual(parDeltas);
  });
});

describe('the server’s signal', () => {
  it('drains a phone’s change without waiting for the relay’s tick', async () => {
    relais.fermer();
    relais = nouveauRelais(true);
    const client = await demarrerAvecTelephone();
    // No timer runs in this test: only the server's event can start the cycle.
    expect((await client.appel(ROUTES_WIFI.changement, { type: 'upsert', table: T, op_uuid: 'op-1', record: { id: 'r1', theme_rencontre: 'Du téléphone' } })).statut).toBe(200);
    await vi.waitFor(async () => expect(await db.table(T).get('r1')).toMatchObject({ theme_rencontre: 'Du téléphone' }), { timeout: 10_000, interval: 20 });
  });

  it('that comes while a cycle runs brings one more cycle right after it, however many came', async () => {
    let signaler = () => undefined as void;
    relais.fermer();
    relais = new RelaisPartage({
      pont: pont(),
      utilisateur: () => PROPRIETAIRE,
      origine: () => 'talvor://app',
      ecouterServeur: (r) => {
        signaler = r;
        return () => undefined;
      },
    });
    await demarrerAvecTelephone();
    vidanges = 0;
    const cycle = relais.cycleRelais();
    signaler();
    signaler();
    signaler();
    await cycle;
    await vi.waitFor(() => expect(vidanges).toBe(2), { timeout: 10_000, interval: 20 });
    // Once that one is over, a cycle runs again only when asked: no more followed.
    await vi.waitFor(async () => expect(await relais.cycleRelais()).not.toBeNull(), { timeout: 10_000, interval: 20 });
    expect(vidanges).toBe(3);
  });
});
