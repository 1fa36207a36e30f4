// The owner's relay against the real sharing server (run without a window), with the real store:
// collaborators' changes, first-access credentials and invitation statuses reach the owner's
// store, and the owner's revocations and new invitations hold.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { db } from '../../core/db';
import type { Compte } from '../../core/comptes/compte';
import { lireJournalComplet, verifierJournal } from '../../core/journal';
import type { Invitation } from '../../core/partage/invitation';
import { lireInvitations } from '../../core/partage/invitationsStockees';
import { lireOperationsRecues } from '../../core/partage/operationsRecues';
import { enregistrerFiche, lireTombstones } from '../../core/store';
import { viderBase } from '../../essais/base';
import { sansReparation } from '../../essais/instantaneNonRepare';
import { ClientCollaborateur, lancerServeurPartage, type ServeurPartageEssai } from '../../essais/serveurPartage';
import { droitsRole, roleDuCompte, ROLE_INCONNU, ROLE_SESSION_PAR_DEFAUT, type RoleCollaborateur } from '../../core/comptes/roles';
import { basculerActivation, creerCollaborateur, inviterCompte } from '../equipe/operations';
import { compteCollaborateur } from '../collaborateur/compte';
import { ROUTES_WIFI } from '../collaborateur/routes';
import { premierAccesHttp } from '../collaborateur/partageReel.testutil';
import { RelaisPartage } from './relais';

const T = 'reunions_priere';
const PROPRIETAIRE = 'admin01';
let serveur: ServeurPartageEssai;
let relais: RelaisPartage;

function nouveauRelais(s: Pick<ServeurPartageEssai, 'present' | 'invoquer'>, deltas = true): RelaisPartage {
  return new RelaisPartage({ pont: s, utilisateur: () => PROPRIETAIRE, origine: () => 'talvor://app', deltas });
}

beforeEach(async () => {
  await viderBase();
  await db.comptes.put({ id: 'proprio', identifiant: PROPRIETAIRE, nom_affiche: PROPRIETAIRE, nom_complet: 'Awa Proprio', role: 'proprietaire', sel_hex: '00', pin_hash_hex: 'x', actif: true, cree_le: '' });
  serveur = lancerServeurPartage();
  relais = nouveauRelais(serveur);
});
afterEach(async () => {
  vi.restoreAllMocks();
  relais.fermer();
  await serveur.fermer();
});

async function demarrer(r = relais): Promise<ClientCollaborateur> {
  const issue = await r.basculerPartage();
  expect(issue).toMatchObject({ ok: true });
  return new ClientCollaborateur(`http://127.0.0.1:${r.lire().statut.port}`);
}

async function collaborateur(identifiant: string, role: RoleCollaborateur = 'gestionnaire'): Promise<{ compte: Compte; invitation: Invitation }> {
  const r = await creerCollaborateur(
    { nomComplet: `Frère ${identifiant}`, identifiant, pin: '111111', motDePasse: 'initial-1', telephone: '', role },
    relais.adresseBase(),
    PROPRIETAIRE,
  );
  expect(r.ok).toBe(true);
  // As the team screen does after a creation.
  await relais.pousserInstantane();
  const compte = (await db.comptes.where('identifiant').equals(identifiant).first()) as Compte;
  return { compte, invitation: r.invitation as Invitation };
}

const premierAcces = (client: ClientCollaborateur, identifiant: string, code: string) => premierAccesHttp(client, identifiant, code);

const upsert = (op: string, record: Record<string, unknown>, table = T) => ({ type: 'upsert', table, op_uuid: op, record });

async function journal(): Promise<string[]> {
  return (await lireJournalComplet()).map((e) => `${e.utilisateur} ${e.action} ${e.cible}`);
}

async function revisionServeur(s = serveur): Promise<number> {
  return (JSON.parse((await s.invoquer('etat_serveur_wifi', {})) as string) as { revision: number }).revision;
}

describe('collaborators’ changes', () => {
  it('reach the store in one cycle, journalled under the collaborator, and only once across a server restart', async () => {
    const client = await demarrer();
    const { invitation } = await collaborateur('jean');
    await premierAcces(client, 'jean', invitation.code);
    expect((await client.appel(ROUTES_WIFI.changement, upsert('op-1', { id: 'r1', theme_rencontre: 'Louange' }))).statut).toBe(200);
    expect((await client.appel(ROUTES_WIFI.changement, upsert('op-2', { id: 'r2', theme_rencontre: 'Prière' }))).statut).toBe(200);
    expect((await client.appel(ROUTES_WIFI.changement, { type: 'delete', table: T, op_uuid: 'op-3', id: 'r2' })).statut).toBe(200);

    expect(await relais.cycleRelais()).toMatchObject({ appliquees: 3, refusees: 0, ignorees: 0, pousse: true });
    expect(await db.table(T).get('r1')).toMatchObject({ theme_rencontre: 'Louange', op_uuid: 'op-1', version_enregistrement: 1 });
    expect(await db.table(T).get('r2')).toBeUndefined();
    const apres = (await journal()).filter((l) => !l.includes('WIFI_LOCAL'));
    expect(apres.slice(-3)).toEqual([`jean CREATION ${T}:r1`, `jean CREATION ${T}:r2`, `jean SUPPRESSION_GROUPEE ${T}`]);

    // The host stops before its next drain confirms this one: on restart it hands the same changes over again.
    relais.fermer();
    await serveur.fermer(true);
    serveur = lancerServeurPartage(serveur.dossier);
    relais = nouveauRelais(serveur);
    await demarrer();
    expect(await relais.cycleRelais()).not.toBeNull();
    expect((await journal()).filter((l) => !l.includes('WIFI_LOCAL'))).toEqual(apres);
    expect((await lireTombstones()).map((t) => `${t.id} ${t.deleted_by}`)).toEqual(['r2 jean']);
    expect(await verifierJournal()).toMatchObject({ intact: true });
  });

  it('one the store would refuse is refused by the server with its reason and never reaches the store; the others, the invitation statuses and the push still happen', async () => {
    const client = await demarrer();
    const { invitation } = await collaborateur('jean');
    const autre = await collaborateur('marie', 'lecteur');
    await premierAcces(client, 'jean', invitation.code);
    // A join turns an invitation to "reservee" on the server.
    expect((await new ClientCollaborateur(client.base).appel(ROUTES_WIFI.rejoindre, { code: autre.invitation.code, device_label: 'x' })).statut).toBe(200);
    const piege = { id: 'pirate', identifiant: 'pirate', role: 'proprietaire', actif: true, sel_hex: '00', pin_hash_hex: 'x' };
    expect(await client.appel(ROUTES_WIFI.changement, upsert('op-a', piege, 'comptes'))).toEqual({
      statut: 403,
      corps: { ok: false, erreur: "Modification refusée : la table « comptes » n'est pas modifiable depuis un appareil collaborateur." },
    });
    expect(await client.appel(ROUTES_WIFI.changement, upsert('op-b', { id: 'r-objet', theme_rencontre: { cache: 1 } }))).toEqual({
      statut: 400,
      corps: { ok: false, erreur: "Fiche refusée : le champ « theme_rencontre » n'a pas un type accepté." },
    });
    expect((await client.appel(ROUTES_WIFI.changement, upsert('op-c', { id: 'r-bonne', theme_rencontre: 'Gardée' }))).statut).toBe(200);

    expect(await relais.cycleRelais()).toMatchObject({ appliquees: 1, refusees: 0, pousse: true });
    expect(await db.table(T).get('r-bonne')).toMatchObject({ theme_rencontre: 'Gardée' });
    expect(await db.table(T).get('r-objet')).toBeUndefined();
    expect(await db.comptes.get('pirate')).toBeUndefined();
    expect((await journal()).filter((l) => l.includes('REFUSEE'))).toEqual([]);
    expect((await lireInvitations()).find((i) => i.code === autre.invitation.code)?.statut).toBe('reservee');
    // The pushed snapshot is the owner's: what was refused is gone from the collaborators' view.
    const vue = await client.appel<{ tables: Record<string, Array<{ id: string }>> }>(ROUTES_WIFI.instantane);
    expect(Object.keys(vue.corps.tables).sort()).not.toContain('comptes');
    expect(vue.corps.tables[T].map((f) => f.id)).toEqual(['r-bonne']);
  });
});

describe('accounts', () => {
  it('take the first-access credentials from the server, while a revocation made meanwhile holds', async () => {
    const client = await demarrer();
    const { compte, invitation } = await collaborateur('jean', 'operateur');
    const { nouveauSel, hachePin } = await premierAcces(client, 'jean', invitation.code);
    // Revoked on the owner's device before the relay took the server's account list.
    expect((await basculerActivation(compte.id, PROPRIETAIRE)).ok).toBe(true);
    await relais.pousserInstantane();

    await relais.cycleRelais();
    const stocke = (await db.comptes.get(compte.id)) as Compte;
    expect(stocke).toMatchObject({ actif: false, role: 'operateur', premier_acces: false, sel_hex: nouveauSel });
    expect(stocke.pin_hash_hex).toBe(hachePin);
    expect(relais.lire().versionComptes).toBe(1);
    expect(await db.comptes.count()).toBe(2);
    // The next snapshot carries the revocation: the collaborator's session ends.
    expect((await client.appel(ROUTES_WIFI.instantane)).statut).toBe(401);
  });

  it('one without a role joins with the session role, yet acts as a reader on the page and on the server', async () => {
    const client = await demarrer();
    const { compte, invitation } = await collaborateur('jean', 'gestionnaire');
    const { role: _retire, ...sansRole } = compte;
    await db.comptes.put(sansRole as Compte);
    await relais.pousserInstantane();

    const { roleInvitation, compteConnecte } = await premierAcces(client, 'jean', invitation.code);
    expect(roleInvitation).toBe(ROLE_SESSION_PAR_DEFAUT);
    await relais.cycleRelais();
    expect(relais.lire().statut.sessions.map((s) => s.role)).toEqual([ROLE_SESSION_PAR_DEFAUT]);
    const connecte = compteCollaborateur(compteConnecte);
    expect(droitsRole(roleDuCompte(connecte))).toEqual(droitsRole(ROLE_INCONNU));
    expect(droitsRole(roleDuCompte((await db.comptes.get(compte.id)) as Compte))).toEqual(droitsRole(ROLE_INCONNU));
    expect((await client.appel(ROUTES_WIFI.changement, upsert('op-1', { id: 'r1', theme_rencontre: 'Louange' }))).statut).toBe(403);
  });
});

describe('invitations', () => {
  it('made by the owner while the server holds its own update are kept, and the server learns them', async () => {
    const client = await demarrer();
    const { compte, invitation: premiere } = await collaborateur('jean');
    expect((await client.appel(ROUTES_WIFI.rejoindre, { code: premiere.code, device_label: 'x' })).statut).toBe(200);
    const seconde = (await inviterCompte(compte, relais.adresseBase())).invitation as Invitation;
    await relais.pousserInstantane();

    await relais.cycleRelais();
    const stockees = await lireInvitations();
    expect(stockees.map((i) => [i.code, i.statut])).toEqual([
      [seconde.code, 'active'],
      [premiere.code, 'reservee'],
    ]);
    expect(relais.lire().invitations).toEqual(stockees);
    expect((await new ClientCollaborateur(client.base).appel(ROUTES_WIFI.rejoindre, { code: seconde.code, device_label: 'y' })).statut).toBe(200);
  });
});

describe('the snapshot', () => {
  it('is pushed when something changed, not again when nothing did, and never carries training records', async () => {
    const client = await demarrer();
    const { invitation } = await collaborateur('jean');
    await premierAcces(client, 'jean', invitation.code);
    await relais.cycleRelais();
    const revision = await revisionServeur();
    expect(await relais.cycleRelais()).toMatchObject({ pousse: false });
    expect(await revisionServeur()).toBe(revision);

    await enregistrerFiche(T, { id: 'locale', theme_rencontre: 'Saisie au bureau' }, PROPRIETAIRE);
    await enregistrerFiche(T, { id: 'exercice' }, PROPRIETAIRE, true);
    expect(await relais.cycleRelais()).toMatchObject({ pousse: true });
    expect(await revisionServeur()).toBeGreaterThan(revision);
    const vue = await client.appel<{ tables: Record<string, Array<{ id: string }>> }>(ROUTES_WIFI.instantane);
    expect(vue.corps.tables[T].map((f) => f.id)).toEqual(['locale']);
  });
});

describe('starting and stopping', () => {
  it('journals both, rewrites the displayed link to the server address, and answers without a host', async () => {
    const { invitation } = await collaborateur('jean');
    relais.afficherInvitation(invitation);
    expect(invitation.lien_local).toBe(`talvor://app/rejoindre-equipe?invite=${invitation.code}`);
    await demarrer();
    const { statut, invitationAffichee } = relais.lire();
    expect(statut.url_base).toMatch(/^http:\/\/[\d.]+:\d+$/);
    expect(invitationAffichee?.lien_local).toBe(`${statut.url_base}/rejoindre-equipe?invite=${invitation.code}`);
    expect(await relais.basculerPartage()).toEqual({ ok: true, message: 'Partage Wi-Fi local arrêté. Aucun appareil secondaire ne peut plus se connecter.' });
    expect(relais.lire().statut).toMatchObject({ actif: false, url_base: '' });
    expect(await relais.cycleRelais()).toBeNull();
    expect((await journal()).slice(-2)).toEqual([`admin01 DEMARRAGE_WIFI_LOCAL ${statut.url_base}`, 'admin01 ARRET_WIFI_LOCAL serveur_lan']);

    const sansHote = new RelaisPartage({ pont: { present: () => false, invoquer: () => Promise.reject(new Error('absent')) }, utilisateur: () => PROPRIETAIRE, origine: () => '' });
    expect((await sansHote.basculerPartage()).message).toMatch(/^Le serveur Wi-Fi local intégré s'exécute nativement/);
    sansHote.fermer();
  });
});

/** The storage engine fails every write of a record that `touche`, as a full disk makes it. */
function disquePlein(touche: (valeur: Record<string, unknown>) => boolean) {
  const put = IDBObjectStore.prototype.put;
  return vi.spyOn(IDBObjectStore.prototype, 'put').mockImplementation(function (this: IDBObjectStore, valeur: unknown, cle?: IDBValidKey) {
    if (valeur && typeof valeur === 'object' && touche(valeur as Record<string, unknown>)) throw new DOMException('Quota de stockage dépassé.', 'QuotaExceededError');
    return put.call(this, valeur, cle);
  });
}

const avecJeton = (base: string, jeton: string) => Object.assign(new ClientCollaborateur(base), { jeton });

type VueCollaborateur = { tables: Record<string, Array<{ id: string; theme_rencontre?: string }>> };

describe('a storage failure on the owner’s side', () => {
  it('keeps the change pending on both sides and writes it at a later cycle, also after a page reload', async () => {
    const client = await demarrer();
    const { invitation } = await collaborateur('jean');
    await premierAcces(client, 'jean', invitation.code);
    for (const [op, id] of [['op-1', 'r1'], ['op-2', 'r-plein'], ['op-3', 'r3']]) {
      expect((await client.appel(ROUTES_WIFI.changement, upsert(op, { id, theme_rencontre: `Thème ${id}` }))).statut).toBe(200);
    }
    const panne = disquePlein((v) => v.id === 'r-plein');

    expect(await relais.cycleRelais()).toMatchObject({ appliquees: 2, refusees: 0, enAttente: 1, pousse: true });
    expect(await db.table(T).get('r-plein')).toBeUndefined();
    expect([...(await lireOperationsRecues())]).toEqual(['op-1', 'op-3']);
    expect((await journal()).some((l) => l.includes('REFUSEE'))).toBe(false);
    // The collaborators still see it, and its resend is known to be on its way.
    const vue = await client.appel<VueCollaborateur>(ROUTES_WIFI.instantane);
    expect(vue.corps.tables[T].map((f) => f.id).sort()).toEqual(['r-plein', 'r1', 'r3']);
    expect((await client.appel(ROUTES_WIFI.changement, upsert('op-2', { id: 'r-plein', theme_rencontre: 'Thème r-plein' }))).corps).toMatchObject({ idempotent: true });
    // Still failing: still pending, the server still keeps it.
    expect(await relais.cycleRelais()).toMatchObject({ appliquees: 0, enAttente: 1 });
    expect((await client.appel<VueCollaborateur>(ROUTES_WIFI.instantane)).corps.tables[T].map((f) => f.id)).toContain('r-plein');

    // The page is reloaded (its memory is gone) and the disk has room again.
    relais.fermer();
    relais = nouveauRelais(serveur);
    await demarrer();
    panne.mockRestore();
    expect(await relais.cycleRelais()).toMatchObject({ appliquees: 1, refusees: 0, enAttente: 0 });
    expect(await db.table(T).get('r-plein')).toMatchObject({ theme_rencontre: 'Thème r-plein', op_uuid: 'op-2' });
    await relais.cycleRelais();
    expect(await relais.cycleRelais()).toMatchObject({ appliquees: 0, enAttente: 0 });
    expect((await journal()).filter((l) => l.includes(`${T}:r`))).toEqual([`jean CREATION ${T}:r1`, `jean CREATION ${T}:r3`, `jean CREATION ${T}:r-plein`]);
    expect((await client.appel<VueCollaborateur>(ROUTES_WIFI.instantane)).corps.tables[T].map((f) => f.id).sort()).toEqual(['r-plein', 'r1', 'r3']);
  });

  it('a change overtaken by a later one of the same record, written, is not written after it', async () => {
    const client = await demarrer();
    const { invitation } = await collaborateur('jean');
    await premierAcces(client, 'jean', invitation.code);
    expect((await client.appel(ROUTES_WIFI.changement, upsert('op-1', { id: 'r1', theme_rencontre: 'Premier' }))).statut).toBe(200);
    const panne = disquePlein((v) => v.theme_rencontre === 'Premier');
    expect(await relais.cycleRelais()).toMatchObject({ enAttente: 1 });
    expect((await client.appel(ROUTES_WIFI.changement, { type: 'delete', table: T, op_uuid: 'op-2', id: 'r1' })).statut).toBe(200);
    expect(await relais.cycleRelais()).toMatchObject({ appliquees: 2, enAttente: 0 });
    panne.mockRestore();
    await relais.cycleRelais();
    await relais.cycleRelais();
    expect(await db.table(T).get('r1')).toBeUndefined();
    expect((await lireTombstones()).map((t) => `${t.id} ${t.deleted_by}`)).toEqual(['r1 jean']);
    expect((await client.appel<VueCollaborateur>(ROUTES_WIFI.instantane)).corps.tables[T]).toEqual([]);
  });
});

describe('lone UTF-16 surrogates and failed pushes', () => {
  it('a record holding one reaches the collaborators repaired; the snapshot still goes through', async () => {
    const client = await demarrer();
    const { invitation } = await collaborateur('jean');
    await premierAcces(client, 'jean', invitation.code);
    await enregistrerFiche(T, { id: 'poison', theme_rencontre: 'Moitié \uD800 de paire, paire 🙏, barre \\ud800' }, PROPRIETAIRE);
    expect(await relais.cycleRelais()).toMatchObject({ pousse: true });
    expect(relais.lire().echecEnvoi).toBeNull();
    const vue = await client.appel<VueCollaborateur>(ROUTES_WIFI.instantane);
    expect(vue.corps.tables[T].find((f) => f.id === 'poison')?.theme_rencontre).toBe('Moitié \uFFFD de paire, paire 🙏, barre \\ud800');
  });

  it('a failed push is shown to the owner and made again at the next cycle, though nothing changed', async () => {
    const pont = sansReparation(serveur);
    relais.fermer();
    // Whole snapshots: the server's own refusal of an unreadable one (a failed delta: deltas.test.ts).
    relais = nouveauRelais(pont, false);
    pont.nonRepare = false;
    const client = await demarrer();
    const { invitation } = await collaborateur('jean');
    await premierAcces(client, 'jean', invitation.code);
    await relais.cycleRelais();
    pont.nonRepare = true;
    await enregistrerFiche(T, { id: 'poison', theme_rencontre: 'x\uDC00' }, PROPRIETAIRE);
    expect(await relais.cycleRelais()).toBeNull();
    expect(relais.lire().echecEnvoi).toMatch(/^Échec de l'envoi des données aux téléphones : Snapshot JSON invalide : /);
    expect((await client.appel<VueCollaborateur>(ROUTES_WIFI.instantane)).corps.tables[T]).toEqual([]);

    pont.nonRepare = false;
    expect(await relais.cycleRelais()).toMatchObject({ pousse: true });
    expect(relais.lire().echecEnvoi).toBeNull();
    expect((await client.appel<VueCollaborateur>(ROUTES_WIFI.instantane)).corps.tables[T].map((f) => f.id)).toEqual(['poison']);
  });

  it('a revocation ends the collaborator’s sessions at once while pushes fail, and across a stop, a start and a restart', async () => {
    const pont = sansReparation(serveur);
    relais.fermer();
    relais = nouveauRelais(pont);
    pont.nonRepare = false;
    const client = await demarrer();
    const { compte, invitation } = await collaborateur('jean');
    await premierAcces(client, 'jean', invitation.code);
    await relais.cycleRelais();
    pont.nonRepare = true;
    await enregistrerFiche(T, { id: 'poison', theme_rencontre: '\uD800' }, PROPRIETAIRE);
    expect(await relais.cycleRelais()).toBeNull();

    expect((await basculerActivation(compte.id, PROPRIETAIRE)).message).toBe('Accès de jean révoqué immédiatement.');
    await relais.apresActivation(compte.id);
    expect(relais.lire().echecEnvoi).toMatch(/^Échec de l'envoi des données aux téléphones : /);
    const refuse = async (c: ClientCollaborateur) => {
      const lecture = await c.appel<{ erreur: string }>(ROUTES_WIFI.instantane);
      expect(lecture.statut).toBe(401);
      expect((await c.appel(ROUTES_WIFI.changement, { type: 'delete', table: T, op_uuid: `op-${Math.random()}`, id: 'poison' })).statut).toBe(401);
      return lecture.corps.erreur;
    };
    expect(await refuse(client)).toBe('Session révoquée par le Propriétaire.');
    const connexion = await client.appel<{ erreur: string }>(ROUTES_WIFI.connexion, { identifiant: 'jean', pin_hash_hex: 'x' });
    expect(connexion).toEqual({ statut: 403, corps: { ok: false, erreur: 'Ce compte collaborateur a été révoqué par le Propriétaire.' } });

    // Stopped, then started with a snapshot the server cannot read: the start fails, nothing is served.
    await relais.basculerPartage();
    const echec = await relais.basculerPartage();
    expect(echec.ok).toBe(false);
    expect(echec.message).toMatch(/^Impossible de basculer le serveur Wi-Fi local : Snapshot JSON invalide : /);
    expect(relais.lire().statut.actif).toBe(false);
    await expect(client.appel(ROUTES_WIFI.instantane)).rejects.toThrow();

    pont.nonRepare = false;
    expect((await relais.basculerPartage()).ok).toBe(true);
    expect(await refuse(avecJeton(`http://127.0.0.1:${relais.lire().statut.port}`, client.jeton))).toMatch(/^Session/);
    // The host process ends and starts again; the owner re-enables jean: the old session stays ended.
    relais.fermer();
    await serveur.fermer(true);
    serveur = lancerServeurPartage(serveur.dossier);
    relais = nouveauRelais(serveur);
    expect((await basculerActivation(compte.id, PROPRIETAIRE)).ok).toBe(true);
    await demarrer();
    expect(await refuse(avecJeton(`http://127.0.0.1:${relais.lire().statut.port}`, client.jeton))).toBe('Session inconnue ou expirée.');
  });
});
