import { beforeEach, describe, expect, it } from 'vitest';
import type { ConflitSync } from '../../core/store';
import { CLE_JETON_COLLABORATEUR } from '../../core/stockage/cles';
import { stockageMemoire, stockagePlein } from '../../essais/stockage';
import { ClientCollaborateur } from './client';
import { ajouterALaFile, fileDuCompte, lireFile } from './fileHorsLigne';
import { MESSAGES } from './protocole';
import { ServeurSimule } from './serveurSimule.testutil';

const T = 'reunions_priere';
let serveur: ServeurSimule;
let local: ReturnType<typeof stockageMemoire>;
let session: ReturnType<typeof stockageMemoire>;
let conflits: ConflitSync[];
let n = 0;

/** A client as the page builds it; a second one on the same storage is the page reloaded. */
function nouveauClient() {
  return new ClientCollaborateur({
    transport: serveur.transport,
    stockageLocal: () => local,
    stockageSession: () => session,
    modules: [{ id: 'module1', table: T }],
    signalerConflits: (c) => conflits.push(...c),
    nouvelUuid: () => `op-${++n}`,
    maintenantIso: () => '2026-11-29T08:30:00.000Z',
  });
}

async function connecter(client: ClientCollaborateur, compte: string) {
  const jeton = `jeton-${compte}-${++n}`;
  serveur.ouvrirSession(jeton, compte);
  await client.ouvrirSession(jeton, { id: compte, identifiant: compte, nom_complet: compte, role: 'gestionnaire' }, {});
}

const reunion = (id: string, theme: string, version = 1) => ({ id, theme_rencontre: theme, version_enregistrement: version });
const creer = (client: ClientCollaborateur, id: string, theme: string) => client.envoyerMutation({ type: 'upsert', table: T, record: reunion(id, theme) });
const modifier = (client: ClientCollaborateur, id: string, theme: string, base: number) =>
  client.envoyerMutation({ type: 'upsert', table: T, record: reunion(id, theme, base + 1), base_version: base });
const enFile = (compte = 'marie') => fileDuCompte(local, compte).map((c) => `${c.record?.id ?? c.id}:${c.record?.theme_rencontre ?? c.type}`);
const recus = () => serveur.recus.map((r) => `${r.compte} ${r.id}:${r.record?.theme_rencontre ?? r.type}`);
const attendre = () => new Promise((ok) => setTimeout(ok, 0));

beforeEach(() => {
  serveur = new ServeurSimule();
  local = stockageMemoire();
  session = stockageMemoire();
  conflits = [];
  n = 0;
});

describe('a change waits in this browser until the server accepted it', () => {
  it('is stored before it is sent, and leaves the list once accepted', async () => {
    const client = nouveauClient();
    await connecter(client, 'marie');
    serveur.retenir();
    const envoi = creer(client, 'r1', 'Paix');
    await attendre();
    expect(enFile()).toEqual(['r1:Paix']); // a reload now would still hold it
    serveur.liberer();
    expect(await envoi).toMatchObject({ ok: true, record: { id: 'r1', version_enregistrement: 1 } });
    expect(enFile()).toEqual([]);
    expect(recus()).toEqual(['marie r1:Paix']);
  });

  it('offline: shown first at once and counted; three changes stay in order while the server is unreachable; replayed once each', async () => {
    const client = nouveauClient();
    serveur.tables[T] = [{ ...reunion('ancienne', 'Avant', 2) }];
    await connecter(client, 'marie');
    serveur.enLigne = false;
    expect(await creer(client, 'r1', 'Jeûne')).toEqual({ ok: true, horsLigne: true, record: expect.objectContaining({ id: 'r1' }), message: MESSAGES.brouillonHorsLigne });
    await creer(client, 'r2', 'Veillée');
    await modifier(client, 'r1', 'Jeûne et louange', 1);
    expect(client.lireEtat()).toMatchObject({ enLigne: false, enAttente: 3, compteurs: { module1: 3 } });
    expect(client.lireEtat().tables[T].map((f) => f.id)).toEqual(['r2', 'r1', 'ancienne']);
    await client.cycle();
    expect(enFile()).toEqual(['r1:Jeûne', 'r2:Veillée', 'r1:Jeûne et louange']);

    serveur.enLigne = true;
    await client.cycle();
    expect(recus()).toEqual(['marie r1:Jeûne', 'marie r2:Veillée', 'marie r1:Jeûne et louange']);
    expect(enFile()).toEqual([]);
    expect(client.lireEtat()).toMatchObject({ enLigne: true, enAttente: 0 });
    // The server's version replaces the draft after the replay and refresh.
    expect(client.lireEtat().tables[T].find((f) => f.id === 'r1')).toMatchObject({ version_enregistrement: 2, theme_rencontre: 'Jeûne et louange' });
    await client.cycle();
    expect(serveur.demandes).toHaveLength(3);
  });

  it('sign-out and reload lose nothing: the next sign-in of that account sends it', async () => {
    const client = nouveauClient();
    await connecter(client, 'marie');
    serveur.enLigne = false;
    await creer(client, 'r1', 'Paix');
    await client.deconnecter(MESSAGES.deconnecte);
    expect(client.lireEtat()).toMatchObject({ compte: null, messageConnexion: MESSAGES.deconnecte });
    expect(session.donnees[CLE_JETON_COLLABORATEUR]).toBeUndefined();
    serveur.enLigne = true;
    const recharge = nouveauClient();
    await recharge.reprendre();
    await connecter(recharge, 'marie');
    expect(recus()).toEqual(['marie r1:Paix']);
    expect(enFile()).toEqual([]);
  });

  it('a refusal for the role leaves the list and is not retried; a revocation stops the replay and keeps the list', async () => {
    const client = nouveauClient();
    await connecter(client, 'marie');
    serveur.enLigne = false;
    await creer(client, 'r1', 'Un');
    await creer(client, 'r2', 'Deux');
    serveur.enLigne = true;
    serveur.refuserRole = true;
    await client.cycle();
    expect(enFile()).toEqual([]);
    expect(serveur.demandes).toHaveLength(2);

    serveur.refuserRole = false;
    serveur.enLigne = false;
    await creer(client, 'r3', 'Trois');
    serveur.enLigne = true;
    serveur.revoques.add([...serveur.sessions.keys()][0]);
    await client.cycle();
    expect(client.lireEtat()).toMatchObject({ compte: null, messageConnexion: 'Session révoquée par le Propriétaire.' });
    expect(enFile()).toEqual(['r3:Trois']);
  });
});

describe('conflicts', () => {
  async function conflitSurR() {
    const client = nouveauClient();
    serveur.tables[T] = [{ ...reunion('R', 'Maître', 5) }];
    await connecter(client, 'marie');
    expect(await modifier(client, 'R', 'Ici', 3)).toEqual({ ok: false, conflit: true, message: MESSAGES.conflitDetecte });
    return client;
  }

  it('stays waiting: raised once, later changes of that record wait behind it, other records go; a reload raises it again', async () => {
    const client = await conflitSurR();
    expect(enFile('marie')).toEqual(['R:Ici']);
    expect(conflits).toEqual([{ id: 'R', table: T, source: 'wifi', local: expect.objectContaining({ theme_rencontre: 'Ici' }), distant: expect.objectContaining({ version_enregistrement: 5 }) }]);
    expect(await modifier(client, 'R', 'Ici encore', 3)).toMatchObject({ ok: true, horsLigne: true, message: MESSAGES.attenteConflit });
    expect(await creer(client, 'autre', 'Libre')).toMatchObject({ ok: true, record: expect.objectContaining({ version_enregistrement: 1 }) });
    await client.cycle();
    expect(enFile()).toEqual(['R:Ici', 'R:Ici encore']);
    expect(conflits).toHaveLength(1);

    const recharge = nouveauClient();
    await connecter(recharge, 'marie');
    expect(conflits).toHaveLength(2);
    expect(enFile()).toEqual(['R:Ici', 'R:Ici encore']);
    expect(recus()).toEqual(['marie autre:Libre']);
  });

  it('put off, it stays counted and the timer does not raise it; reopened, the same conflict comes back until it is settled', async () => {
    const client = await conflitSurR();
    expect(client.lireEtat().conflitsRetenus).toBe(1);
    conflits.length = 0; // "Reporter" empties the dialog's queue
    await client.cycle();
    expect(conflits).toEqual([]);
    expect(client.lireEtat().conflitsRetenus).toBe(1);
    client.rouvrirConflits();
    expect(conflits).toEqual([expect.objectContaining({ id: 'R', local: expect.objectContaining({ theme_rencontre: 'Ici' }) })]);
    await client.resoudreConflitWifi(conflits[0], 'distant');
    expect(client.lireEtat().conflitsRetenus).toBe(0);
    conflits.length = 0;
    client.rouvrirConflits();
    expect(conflits).toEqual([]);
  });

  it('keeping the local version sends the latest one typed here, forced over the server version, in place of the waiting ones', async () => {
    const client = await conflitSurR();
    await modifier(client, 'R', 'Ici encore', 3);
    expect(await client.resoudreConflitWifi(conflits[0], 'local')).toEqual({ ok: true, message: 'Conflit résolu sur R (version locale conservée).' });
    expect(serveur.recus).toEqual([expect.objectContaining({ id: 'R', force: true, base_version: 5, record: expect.objectContaining({ theme_rencontre: 'Ici encore' }) })]);
    expect(enFile()).toEqual([]);
    expect(client.lireEtat().tables[T][0]).toMatchObject({ theme_rencontre: 'Ici encore', version_enregistrement: 6 });
  });

  it('taking the remote version drops the waiting changes of that record only', async () => {
    const client = await conflitSurR();
    serveur.enLigne = false;
    await creer(client, 'autre', 'Libre');
    await client.resoudreConflitWifi(conflits[0], 'distant');
    expect(enFile()).toEqual(['autre:Libre']);
    expect(serveur.recus).toEqual([]);
  });
});

describe('a browser whose storage is full', () => {
  /** Nothing more fits in this browser's storage from now on. */
  const remplir = () => {
    local = stockageMemoire(local.donnees, Object.entries(local.donnees).reduce((t, [c, v]) => t + c.length + v.length, 0));
  };

  it('a change of a record that already waits is refused rather than sent ahead of it; other records go straight', async () => {
    const client = nouveauClient();
    await connecter(client, 'marie');
    serveur.enLigne = false;
    await creer(client, 'r1', 'En attente');
    serveur.enLigne = true;
    remplir();
    expect(await modifier(client, 'r1', 'Après', 1)).toEqual({ ok: false, message: MESSAGES.memoirePleine });
    expect(await creer(client, 'r2', 'Directe')).toMatchObject({ ok: true, message: MESSAGES.envoiDirect });
    expect(recus()).toEqual(['marie r2:Directe']);
  });

  it('keeping the local version of a conflict sends the forced change straight, then drops the waiting ones', async () => {
    const client = nouveauClient();
    serveur.tables[T] = [{ ...reunion('R', 'Maître', 5) }];
    await connecter(client, 'marie');
    await modifier(client, 'R', 'Ici', 3);
    remplir();
    expect(await client.resoudreConflitWifi(conflits[0], 'local')).toEqual({ ok: true, message: 'Conflit résolu sur R (version locale conservée).' });
    expect(serveur.recus).toEqual([expect.objectContaining({ id: 'R', force: true, base_version: 5 })]);
    expect(enFile()).toEqual([]);
  });

  it('a new browser already full: nothing is ever reported as kept while the server is unreachable', async () => {
    local = stockagePlein();
    const client = nouveauClient();
    await connecter(client, 'marie');
    serveur.enLigne = false;
    expect(await creer(client, 'r1', 'Un')).toEqual({ ok: false, message: MESSAGES.memoirePleine });
    expect(client.lireEtat()).toMatchObject({ enAttente: 0, enLigne: false });
  });
});

describe('replays', () => {
  async function deuxEnAttente() {
    const client = nouveauClient();
    await connecter(client, 'marie');
    serveur.enLigne = false;
    await creer(client, 'r1', 'Un');
    await creer(client, 'r2', 'Deux');
    serveur.enLigne = true;
    return client;
  }

  it('one at a time: calls made while one runs wait for it, and each change is sent once', async () => {
    const client = await deuxEnAttente();
    serveur.retenir();
    const appels = [client.rejouer(), client.rejouer(), client.cycle(), client.synchroniser()];
    await attendre();
    serveur.liberer();
    await Promise.all(appels);
    expect(serveur.maxEnVol).toBe(1);
    expect(serveur.demandes).toEqual(['op-2', 'op-3']);
  });

  it('a finished replay removes only what it sent from the list as stored then', async () => {
    const client = await deuxEnAttente();
    serveur.retenir();
    const rejeu = client.rejouer();
    await attendre();
    // Queued meanwhile by another tab of this browser.
    ajouterALaFile(local, { op_uuid: 'op-autre-onglet', type: 'delete', table: T, id: 'r9', cree_le: '2026-11-29T08:31:00.000Z', compte_id: 'marie' });
    serveur.liberer();
    await rejeu;
    expect(lireFile(local).map((c) => c.op_uuid)).toEqual(['op-autre-onglet']);
  });

  it('while changes wait, a new one joins the list instead of overtaking them', async () => {
    const client = await deuxEnAttente();
    await creer(client, 'r3', 'Trois');
    expect(recus()).toEqual(['marie r1:Un', 'marie r2:Deux', 'marie r3:Trois']);
  });

  it('each change is sent only under the session of the account that made it', async () => {
    const client = nouveauClient();
    await connecter(client, 'marie');
    serveur.enLigne = false;
    await creer(client, 'r1', 'De Marie');
    await client.deconnecter(MESSAGES.deconnecte);
    serveur.enLigne = true;

    await connecter(client, 'paul');
    expect(client.lireEtat()).toMatchObject({ enAttente: 0 });
    expect(client.lireEtat().tables[T].map((f) => f.id)).toEqual([]);
    await creer(client, 'r2', 'De Paul');
    await client.cycle();
    expect(recus()).toEqual(['paul r2:De Paul']);
    await client.deconnecter(MESSAGES.deconnecte);

    await connecter(client, 'marie');
    expect(recus()).toEqual(['paul r2:De Paul', 'marie r1:De Marie']);
    expect(lireFile(local)).toEqual([]);
  });
});

describe('start-up and refresh', () => {
  it('a kept token signs in again; a refused one is forgotten and its sentence shown', async () => {
    session.setItem(CLE_JETON_COLLABORATEUR, 'jeton-1');
    serveur.ouvrirSession('jeton-1', 'marie');
    const client = nouveauClient();
    await client.reprendre();
    expect(client.lireEtat()).toMatchObject({ pret: true, compte: { id: 'marie' }, structure: { nomOrganisme: 'Béthel', devise: 'FCFA' } });

    serveur.revoques.add('jeton-1');
    const autre = nouveauClient();
    await autre.reprendre();
    expect(autre.lireEtat()).toMatchObject({ pret: true, compte: null, messageConnexion: 'Session révoquée par le Propriétaire.' });
    expect(session.donnees[CLE_JETON_COLLABORATEUR]).toBeUndefined();
  });

  it('an unreachable server only marks the page offline; the tables stay', async () => {
    const client = nouveauClient();
    serveur.tables[T] = [reunion('r1', 'Un')];
    await connecter(client, 'marie');
    serveur.enLigne = false;
    await client.rafraichir();
    expect(client.lireEtat()).toMatchObject({ enLigne: false, compteurs: { module1: 1 } });
  });

  it('an unchanged revision leaves the screens as they are; the next one is laid out', async () => {
    const client = nouveauClient();
    serveur.tables[T] = [reunion('r1', 'Un')];
    await connecter(client, 'marie');
    const avant = client.lireEtat();
    await client.rafraichir();
    expect(client.lireEtat()).toBe(avant);
    serveur.tables[T] = [reunion('r1', 'Un'), reunion('r2', 'Deux')];
    serveur.installer();
    await client.rafraichir();
    expect(client.lireEtat().compteurs).toEqual({ module1: 2 });
  });

  it('without a session nothing is sent', async () => {
    const client = nouveauClient();
    expect(await creer(client, 'r1', 'Un')).toEqual({ ok: false, message: MESSAGES.sessionInactive });
    expect(lireFile(local)).toEqual([]);
  });
});
