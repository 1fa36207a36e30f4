// Revocation after a failed push. The owner's relay (the page's own code over its real store, in
// this process) drives the real sharing server (the headless tool on 127.0.0.1); a collaborator's
// phone (Chromium, 390 × 844, touch) joins through the page that server delivers. A record holding
// a lone UTF-16 surrogate makes the owner's snapshots unreadable to the server (sent as a relay
// that does not repair them sends them), so every push fails; the owner is told, revokes the
// collaborator, and the phone can neither read nor write any more.
import 'fake-indexeddb/auto';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Compte } from '../../page/core/comptes/compte';
import { db } from '../../page/core/db';
import { enregistrerFiche } from '../../page/core/store';
import { sansReparation } from '../../page/essais/instantaneNonRepare';
import { basculerActivation, creerCollaborateur } from '../../page/team/equipe/operations';
import { RelaisPartage } from '../../page/team/relais/relais';
import { capture, lancerChromium, type SessionChromium } from '../harness/chromium';
import { lancerOutilPartage, outilPartageDisponible, OUTIL_PARTAGE, type OutilPartage } from '../harness/serveurPartage';
import * as collab from './outilsCollaborateur';

const PROPRIETAIRE = 'pasteur';
const NOUVEAU_MDP = 'Marie*2026';
const NOUVEAU_PIN = '246802';

const disponible = outilPartageDisponible();
let dossier = '';
let outil: OutilPartage;
let session: SessionChromium;
let page: Page;
let relais: RelaisPartage;
let pont: ReturnType<typeof sansReparation>;

/** The phone's own calls with its session token, as its page makes them. */
async function appelTelephone(chemin: string, jeton: string, corps?: unknown): Promise<{ statut: number; erreur?: string }> {
  return page.evaluate(
    async ({ chemin, jeton, corps }) => {
      const r = await fetch(chemin, {
        method: corps === undefined ? 'GET' : 'POST',
        headers: { authorization: `Bearer ${jeton}`, ...(corps === undefined ? {} : { 'content-type': 'application/json' }) },
        body: corps === undefined ? undefined : JSON.stringify(corps),
      });
      return { statut: r.status, erreur: ((await r.json()) as { erreur?: string }).erreur };
    },
    { chemin, jeton, corps },
  );
}

describe.skipIf(!disponible)(`révocation après un envoi échoué (${OUTIL_PARTAGE})`, () => {
  beforeAll(async () => {
    dossier = await mkdtemp(join(tmpdir(), 'talvor-revocation-'));
    outil = await lancerOutilPartage(dossier);
    pont = sansReparation({ present: () => true, invoquer: (commande, args) => outil.commande(commande, args) });
    pont.nonRepare = false;
    await db.comptes.put({ id: 'c-owner', identifiant: PROPRIETAIRE, nom_affiche: PROPRIETAIRE, nom_complet: 'Pasteur Kouassi', role: 'proprietaire', sel_hex: '00', pin_hash_hex: 'x', actif: true, cree_le: '' });
    // Whole snapshots, which the server itself refuses to read (a failed delta: page/team/relais/deltas.test.ts).
    relais = new RelaisPartage({ pont, utilisateur: () => PROPRIETAIRE, origine: () => 'talvor://app', deltas: false });
    session = await lancerChromium({ largeur: 390, hauteur: 844, tactile: true });
  });

  afterAll(async () => {
    relais?.fermer();
    await session?.fermer();
    await outil?.fermer();
    if (dossier) await rm(dossier, { recursive: true, force: true });
  });

  it('le téléphone révoqué ne lit ni n’écrit plus, bien que les instantanés n’atteignent plus le serveur', async () => {
    expect(await relais.basculerPartage()).toMatchObject({ ok: true });
    const { url_base } = relais.lire().statut;
    const creation = await creerCollaborateur(
      { nomComplet: 'Marie Ngoma', identifiant: 'marie', pin: '135790', motDePasse: 'depart-01', telephone: '', role: 'gestionnaire' },
      relais.adresseBase(),
      PROPRIETAIRE,
    );
    expect(creation.ok).toBe(true);
    await relais.pousserInstantane();
    const marie = (await db.comptes.where('identifiant').equals('marie').first()) as Compte;

    // The phone joins by the invitation link and signs in for the first time.
    const code = creation.invitation?.code as string;
    page = await session.ouvrir(`http://127.0.0.1:${new URL(url_base).port}/rejoindre-equipe?invite=${code}`);
    await collab.rejoindreEtPersonnaliser(
      page,
      { code, identifiant: 'marie', motDePasseInitial: 'depart-01', pinInitial: '135790', nouveauMotDePasse: NOUVEAU_MDP, nouveauPin: NOUVEAU_PIN },
      'Marie Ngoma',
    );
    await page.getByTestId('btn-connexion-collaborateur-wifi').click();
    await page.getByTestId('banniere-wifi-secondaire').waitFor({ timeout: 60_000 });
    const jeton = (await collab.jetonSession(page)) as string;
    expect(jeton).toMatch(/^[0-9a-f]{64}$/);
    expect(await relais.cycleRelais()).not.toBeNull();

    // A record with half of a surrogate pair: every push is refused from now on, and the owner is told.
    pont.nonRepare = true;
    await enregistrerFiche('reunions_priere', { id: 'poison', theme_rencontre: 'Émoji coupé \uD83D' }, PROPRIETAIRE);
    expect(await relais.cycleRelais()).toBeNull();
    expect(relais.lire().echecEnvoi).toMatch(/^Échec de l'envoi des données aux téléphones : Snapshot JSON invalide : /);
    expect((await appelTelephone('/api/wifi/snapshot', jeton)).statut).toBe(200);

    expect((await basculerActivation(marie.id, PROPRIETAIRE)).message).toBe('Accès de marie révoqué immédiatement.');
    await relais.apresActivation(marie.id);
    expect(relais.lire().echecEnvoi).toMatch(/^Échec de l'envoi des données aux téléphones : /);

    // Its next refresh signs the phone out.
    await page.getByTestId('ecran-rejoindre-equipe').waitFor({ timeout: 20_000 });
    expect(await page.getByTestId('erreur-rejoindre').innerText()).toBe('Session révoquée par le Propriétaire.');
    expect(await collab.jetonSession(page)).toBeNull();
    await capture(page, 'revocation-apres-envoi-echoue-telephone');
    // Neither its old token nor a new sign-in opens anything.
    expect(await appelTelephone('/api/wifi/snapshot', jeton)).toEqual({ statut: 401, erreur: 'Session révoquée par le Propriétaire.' });
    const suppression = { type: 'delete', table: 'reunions_priere', op_uuid: 'op-apres-revocation', id: 'poison' };
    expect(await appelTelephone('/api/wifi/mutate', jeton, suppression)).toEqual({ statut: 401, erreur: 'Session révoquée par le Propriétaire.' });
    const sel = await page.evaluate(async () => {
      const r = await fetch('/api/wifi/salt?identifiant=marie');
      return { statut: r.status, erreur: ((await r.json()) as { erreur?: string }).erreur };
    });
    expect(sel).toEqual({ statut: 403, erreur: 'Ce compte a été révoqué par le Propriétaire.' });
    expect((await outil.commande<{ mutations: unknown[] }>('tirer_mutations_wifi')).mutations).toEqual([]);
  });
});
