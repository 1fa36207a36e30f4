// A phone's first sign-in at a plain-HTTP address of the local network (no crypto.subtle) against the
// real sharing server: the hashes computed in workers, and in the page when the page's policy refuses
// workers. Either way the owner receives the personal credentials hashed as node:crypto hashes them.
import { pbkdf2Sync } from 'node:crypto';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { capture, lancerChromium } from '../harness/chromium';
import { adresseReseauLocal, lancerReseauLocal, type ReseauLocal } from '../harness/reseauLocal';
import { lancerOutilPartage, outilPartageDisponible, OUTIL_PARTAGE, portLibre, type OutilPartage } from '../harness/serveurPartage';
import * as collab from './outilsCollaborateur';

const SEL = '5f1c0ffee0ddba11cafe00d15ea5e000';
const hacher = (secret: string, sel = SEL) => pbkdf2Sync(secret, Buffer.from(sel, 'hex'), 600_000, 32, 'sha256').toString('hex');
const ACCES = { motDePasseInitial: 'depart-01', pinInitial: '135790', nouveauMotDePasse: 'Perso*2026', nouveauPin: '246802' };

const COLLABORATEURS = [
  { id: 'c-marie', identifiant: 'marie', nom: 'Marie Ngoma', code: '482913' },
  { id: 'c-paul', identifiant: 'paul', nom: 'Paul Bemba', code: '731605' },
];

function instantane(): string {
  return JSON.stringify({
    app_nom: 'TALVOR Velisa Pro',
    app_version: '2.1.0',
    identifiant_paquet: 'com.talvor.velisa',
    structure: { nomOrganisme: 'Groupe de prière Béthel', devise: 'FCFA' },
    comptes: COLLABORATEURS.map((c) => ({
      id: c.id,
      identifiant: c.identifiant,
      nom_complet: c.nom,
      role: 'operateur',
      sel_hex: SEL,
      pin_hash_hex: hacher(ACCES.pinInitial),
      mot_de_passe_hash_hex: hacher(ACCES.motDePasseInitial),
      actif: true,
      premier_acces: true,
    })),
    invitations: COLLABORATEURS.map((c) => ({ code: c.code, collaborateur_id: c.id, identifiant: c.identifiant, statut: 'active', expire_le_ms: Date.now() + 15 * 60_000 })),
    tables: {},
    tombstones: [],
  });
}

/** The page's document answered with a policy that admits no worker, as a stricter server would. */
async function refuserTravailleurs(page: Page, port: number): Promise<void> {
  await page.route(
    (url) => url.pathname.startsWith('/rejoindre-equipe'),
    async (route) => {
      const u = new URL(route.request().url());
      const reponse = await fetch(`http://127.0.0.1:${port}${u.pathname}${u.search}`);
      await route.fulfill({
        status: reponse.status,
        contentType: reponse.headers.get('content-type') ?? 'text/html; charset=utf-8',
        headers: { 'content-security-policy': "worker-src 'none'" },
        body: await reponse.text(),
      });
    },
  );
}

const disponible = outilPartageDisponible();

describe.skipIf(!disponible)(`connexion d'un téléphone en HTTP simple (${OUTIL_PARTAGE})`, () => {
  let dossier = '';
  let outil: OutilPartage;
  let reseau: ReseauLocal;
  let port = 0;

  beforeAll(async () => {
    dossier = await mkdtemp(join(tmpdir(), 'talvor-connexion-'));
    outil = await lancerOutilPartage(dossier);
    port = (await outil.commande<{ port: number }>('demarrer_serveur_wifi', { port: await portLibre(), snapshotJson: instantane() })).port;
    reseau = await lancerReseauLocal();
  });

  afterAll(async () => {
    await outil?.fermer();
    await reseau?.fermer();
    if (dossier) await rm(dossier, { recursive: true, force: true });
  });

  it.each([
    ['dans des travailleurs', COLLABORATEURS[0], false],
    ['dans la page quand sa politique refuse les travailleurs', COLLABORATEURS[1], true],
  ] as const)('empreintes calculées %s', async (_ou, c, refus) => {
    const session = await lancerChromium({ largeur: 390, hauteur: 844, tactile: true, proxy: reseau.proxy });
    try {
      const page = await session.contexte().newPage();
      if (refus) await refuserTravailleurs(page, port);
      let travailleurs = 0;
      page.on('worker', () => (travailleurs += 1));
      await page.goto(adresseReseauLocal(`http://127.0.0.1:${port}/rejoindre-equipe?invite=${c.code}`));
      expect(await page.evaluate(() => ({ sur: isSecureContext, subtil: typeof crypto.subtle, coeurs: navigator.hardwareConcurrency > 1 }))).toEqual({
        sur: false,
        subtil: 'undefined',
        coeurs: true,
      });
      await collab.rejoindreEtPersonnaliser(page, { code: c.code, identifiant: c.identifiant, ...ACCES }, c.nom);
      await page.getByTestId('btn-connexion-collaborateur-wifi').click();
      await page.getByTestId('banniere-wifi-secondaire').waitFor({ timeout: 120_000 });
      if (refus) await capture(page, 'connexion-telephone-sans-travailleurs');
      expect(travailleurs === 0).toBe(refus);

      const vidange = await outil.commande<{ comptes_maj: Record<string, unknown>[] | null }>('tirer_mutations_wifi');
      const compte = vidange.comptes_maj?.find((x) => x.id === c.id);
      expect(compte).toMatchObject({ premier_acces: false });
      const nouveauSel = String(compte?.sel_hex);
      expect(nouveauSel).not.toBe(SEL);
      expect(compte?.pin_hash_hex).toBe(hacher(ACCES.nouveauPin, nouveauSel));
      expect(compte?.mot_de_passe_hash_hex).toBe(hacher(ACCES.nouveauMotDePasse, nouveauSel));
    } finally {
      await session.fermer();
    }
  });
});
