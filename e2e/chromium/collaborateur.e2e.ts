// A collaborator's phone (Chromium, 390 × 844, touch) against the real sharing server (the headless
// tool on 127.0.0.1, page embedded): join by invitation, first-access PIN, records created and edited
// reaching the owner's drain exactly once, work kept offline while the server is down and replayed in
// order after its restart, a version conflict kept waiting (its comparison readable at 390 px, put
// off and reopened), a record whose value is an object ({"toString":0}) that never blanks the page, a
// full browser storage that never reports a change as kept when it is in no list, a list that holds
// exactly the server's records in the list's order after another device's changes, the synthesis
// naming "Équipe Wi-Fi", and the owner's revocation.
import { pbkdf2Sync } from 'node:crypto';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { afterAll, afterEach, beforeAll, describe, expect, it } from 'vitest';
import { capture, lancerChromium, type SessionChromium } from '../harness/chromium';
import { lancerOutilPartage, outilPartageDisponible, OUTIL_PARTAGE, portLibre, type OutilPartage } from '../harness/serveurPartage';
import { attendreMessage, ouvrirModule } from './outilsModule';
import * as collab from './outilsCollaborateur';

const TABLE = 'reunions_priere';
const SEL = '5f1c0ffee0ddba11cafe00d15ea5e000';
const PIN_INITIAL = '135790';
const MDP_INITIAL = 'depart-01';
const NOUVEAU_MDP = 'Marie*2026';
const NOUVEAU_PIN = '246802';
const CODE = '482913';
const hacher = (secret: string) => pbkdf2Sync(secret, Buffer.from(SEL, 'hex'), 600_000, 32, 'sha256').toString('hex');

interface Mutation {
  op_uuid: string;
  type: string;
  table: string;
  record?: Record<string, unknown>;
  id?: string;
  utilisateur: string;
}
interface Vidange {
  mutations: Mutation[];
  comptes_maj: Record<string, unknown>[] | null;
  invitations_maj: unknown[] | null;
}

/** What the owner's page holds, and its relay: drain, apply, push. */
const proprietaire = {
  comptes: [
    { id: 'c-owner', identifiant: 'Pasteur', nom_complet: 'Pasteur Kouassi', role: 'proprietaire', sel_hex: SEL, pin_hash_hex: hacher('000000'), actif: true },
    {
      id: 'c-marie',
      identifiant: 'marie',
      nom_affiche: 'Marie',
      nom_complet: 'Marie Ngoma',
      role: 'gestionnaire',
      sel_hex: SEL,
      pin_hash_hex: hacher(PIN_INITIAL),
      mot_de_passe_hash_hex: hacher(MDP_INITIAL),
      actif: true,
      premier_acces: true,
      cree_le: '2026-01-04T08:00:00.000Z',
    },
  ] as Record<string, unknown>[],
  invitations: [{ code: CODE, collaborateur_id: 'c-marie', identifiant: 'marie', statut: 'active', expire_le_ms: Date.now() + 15 * 60_000 }] as unknown[],
  tables: {
    [TABLE]: [
      {
        id: 'reunion-existante',
        op_uuid: 'op-existante',
        version_enregistrement: 3,
        cree_le: '2026-01-04T08:00:00.000Z',
        modifie_le: '2026-01-04T08:00:00.000Z',
        est_exemple: false,
        est_formation: false,
        code_reunion: 'REU-MAITRE',
        date_reunion: '04/01/2026',
        type_rencontre: 'Prière hebdomadaire',
        conducteur_louange: 'Pasteur Kouassi',
        theme_rencontre: 'Veiller et prier',
        participants_presents: 30,
        montant_verse: 15000,
        statut: 'Tenue',
      },
    ],
  } as Record<string, Record<string, unknown>[]>,
  recues: [] as Mutation[],
  instantane(): string {
    return JSON.stringify({
      app_nom: 'TALVOR Velisa Pro',
      app_version: '2.1.0',
      identifiant_paquet: 'com.talvor.velisa',
      structure: { nomOrganisme: 'Groupe de prière Béthel', devise: 'FCFA' },
      comptes: this.comptes,
      invitations: this.invitations,
      tables: this.tables,
      tombstones: [],
    });
  },
  async relayer(o: OutilPartage): Promise<Vidange> {
    const v = await o.commande<Vidange>('tirer_mutations_wifi');
    for (const m of v.mutations) {
      this.recues.push(m);
      const lignes = (this.tables[m.table] ??= []);
      const id = m.type === 'upsert' ? m.record?.id : m.id;
      const reste = lignes.filter((l) => l.id !== id);
      this.tables[m.table] = m.type === 'upsert' && m.record ? [m.record, ...reste] : reste;
    }
    if (v.comptes_maj) this.comptes = v.comptes_maj;
    if (v.invitations_maj) this.invitations = v.invitations_maj;
    await o.commande('maj_snapshot_wifi', { snapshotJson: this.instantane() });
    return v;
  },
};

const ROUTE_INSTANTANE = '/api/wifi/snapshot';

/**
 * The codes a phone's list shows for these server records with its waiting changes laid over them,
 * in the list's own order: latest change first, then by meeting date, latest first (ties keep the
 * order before).
 */
function ordreEcran(fiches: Record<string, unknown>[], file: collab.ChangementStocke[]): string[] {
  const lignes = [...fiches];
  for (const c of file) {
    if (c.table !== TABLE || c.type !== 'upsert' || !c.record) continue;
    const i = lignes.findIndex((l) => l.id === c.record?.id);
    if (i >= 0) lignes[i] = c.record;
    else lignes.unshift(c.record);
  }
  const texte = (v: unknown) => (typeof v === 'string' ? v : '');
  const date = (v: unknown) => texte(v).replace(/^(\d{2})\/(\d{2})\/(\d{4})$/, '$3-$2-$1');
  const parModification = lignes.filter((l) => l.est_formation !== true).sort((a, b) => (texte(a.modifie_le) < texte(b.modifie_le) ? 1 : texte(a.modifie_le) > texte(b.modifie_le) ? -1 : 0));
  return parModification.sort((a, b) => (date(a.date_reunion) < date(b.date_reunion) ? 1 : date(a.date_reunion) > date(b.date_reunion) ? -1 : 0)).map((l) => texte(l.code_reunion));
}

const disponible = outilPartageDisponible();
let dossier = '';
let outil: OutilPartage;
let port = 0;
let session: SessionChromium;
let page: Page;

async function demarrerServeur(portVoulu: number) {
  outil = await lancerOutilPartage(dossier);
  const statut = await outil.commande<{ port: number }>('demarrer_serveur_wifi', { port: portVoulu, snapshotJson: proprietaire.instantane() });
  // Another process took the port while the server was down: the phone would be talking to it.
  if (statut.port !== portVoulu) throw new Error(`port ${portVoulu} pris par un autre processus pendant l'arrêt (serveur sur ${statut.port})`);
  port = statut.port;
}

const fileStockee = () => collab.fileStockee(page);
const statut = () => collab.statutWifi(page);
const attendre = (condition: () => Promise<boolean>) => collab.attendreQue(condition);
const nouvelleReunion = (code: string, theme: string) => collab.nouvelleReunion(page, code, theme);
const modifierReunion = (code: string, theme: string) => collab.modifierReunion(page, code, theme);
const ouvrirEdition = (code: string) => collab.ouvrirEdition(page, code);

describe.skipIf(!disponible)(`collaborateur sur le Wi-Fi local (${OUTIL_PARTAGE})`, () => {
  beforeAll(async () => {
    dossier = await mkdtemp(join(tmpdir(), 'talvor-partage-'));
    await demarrerServeur(await portLibre());
    session = await lancerChromium({ largeur: 390, hauteur: 844, tactile: true });
    page = await session.ouvrir(`http://127.0.0.1:${port}/rejoindre-equipe?invite=${CODE}`);
  });

  afterEach(async (ctx) => {
    if (page && ctx.task.result?.state === 'fail') await capture(page, `echec-collab-${ctx.task.name.slice(0, 40).replace(/[^a-z0-9]+/gi, '-')}`);
  });

  afterAll(async () => {
    await session?.fermer();
    await outil?.fermer();
    if (dossier) await rm(dossier, { recursive: true, force: true });
  });

  it("rejoint par le lien d'invitation et personnalise son mot de passe et son PIN au premier accès", async () => {
    await collab.rejoindreEtPersonnaliser(
      page,
      { code: CODE, identifiant: 'marie', motDePasseInitial: MDP_INITIAL, pinInitial: PIN_INITIAL, nouveauMotDePasse: NOUVEAU_MDP, nouveauPin: NOUVEAU_PIN },
      'Marie Ngoma',
    );
    await capture(page, 'collaborateur-premier-acces-telephone');
    await page.getByTestId('btn-connexion-collaborateur-wifi').click();
    await page.getByTestId('banniere-wifi-secondaire').waitFor({ timeout: 60_000 });
    expect(await page.getByTestId('banniere-wifi-secondaire').innerText()).toContain('Connecté au Wi-Fi équipe · Marie Ngoma (Gestionnaire)');
    expect(await page.getByTestId('nav-equipe').count()).toBe(0);

    // The owner's next drain brings the personal credentials, hashed with a new salt.
    const v = await proprietaire.relayer(outil);
    const marie = v.comptes_maj?.find((c) => c.id === 'c-marie');
    expect(marie).toMatchObject({ premier_acces: false, actif: true });
    expect(marie?.sel_hex).not.toBe(SEL);
    expect(marie?.pin_hash_hex).toBe(pbkdf2Sync(NOUVEAU_PIN, Buffer.from(String(marie?.sel_hex), 'hex'), 600_000, 32, 'sha256').toString('hex'));
    await capture(page, 'collaborateur-tableau-de-bord-telephone');
  });

  it("crée puis modifie une réunion : le propriétaire reçoit chaque changement une seule fois, sous le nom du collaborateur", async () => {
    await ouvrirModule(page, 'module1');
    await page.getByTestId('liste-module1').getByText('REU-MAITRE').waitFor();
    await nouvelleReunion('REU-E2E-1', 'Persévérer dans la prière');
    await attendreMessage(page, 'Enregistrement créé avec succès.');
    await modifierReunion('REU-E2E-1', 'La paix dans les familles');
    await attendreMessage(page, 'Modifications enregistrées.');
    expect(await fileStockee()).toEqual([]);

    await proprietaire.relayer(outil);
    await proprietaire.relayer(outil);
    const recues = proprietaire.recues.filter((m) => m.record?.code_reunion === 'REU-E2E-1');
    expect(recues.map((m) => [m.type, m.utilisateur, m.record?.theme_rencontre])).toEqual([
      ['upsert', 'marie', 'Persévérer dans la prière'],
      ['upsert', 'marie', 'La paix dans les familles'],
    ]);
    expect(new Set(recues.map((m) => m.op_uuid)).size).toBe(2);
    await capture(page, 'collaborateur-liste-telephone');
  });

  it('garde son travail pendant que le serveur est arrêté, puis le rejoue dans l’ordre, une fois chacun', async () => {
    await outil.tuer();
    await nouvelleReunion('REU-HORS-1', 'Jeûne de janvier');
    await attendreMessage(page, 'Hors ligne : opération mise en brouillon local et sera synchronisée au retour du Wi-Fi.');
    await nouvelleReunion('REU-HORS-2', 'Veillée du vendredi');
    await attendreMessage(page, 'Hors ligne');
    await modifierReunion('REU-HORS-1', 'Jeûne et louange de janvier');
    await attendreMessage(page, 'Hors ligne');
    expect(await statut()).toBe('Hors ligne (brouillons locaux actifs)');
    expect(await page.getByTestId('compteur-brouillons-wifi').innerText()).toBe('· 3 opération(s) en attente');
    const liste = page.getByTestId('liste-module1');
    await liste.getByText('REU-HORS-2').waitFor();
    const attendues = await fileStockee();
    expect(attendues.map((c) => [c.compte_id, c.record?.code_reunion])).toEqual([
      ['c-marie', 'REU-HORS-1'],
      ['c-marie', 'REU-HORS-2'],
      ['c-marie', 'REU-HORS-1'],
    ]);
    await capture(page, 'collaborateur-hors-ligne-telephone', false);

    // The owner's program comes back on the same port; the session survives in its state file.
    await demarrerServeur(port);
    await attendre(async () => (await fileStockee()).length === 0 && (await statut()) === 'Connecté au Wi-Fi équipe');
    expect(await page.getByTestId('compteur-brouillons-wifi').count()).toBe(0);
    const avant = proprietaire.recues.length;
    await proprietaire.relayer(outil);
    await new Promise((ok) => setTimeout(ok, 5000)); // one more refresh of the page
    await proprietaire.relayer(outil);
    expect(proprietaire.recues.slice(avant).map((m) => m.op_uuid)).toEqual(attendues.map((c) => c.op_uuid));
    expect(proprietaire.tables[TABLE].find((r) => r.code_reunion === 'REU-HORS-1')?.theme_rencontre).toBe('Jeûne et louange de janvier');
  });

  it('un conflit de version (409) garde le changement en attente jusqu’au choix de l’utilisateur', async () => {
    await ouvrirEdition('REU-MAITRE');
    // Meanwhile the owner edits the same meeting: version 3 becomes 5.
    const maitre = proprietaire.tables[TABLE].find((r) => r.id === 'reunion-existante')!;
    Object.assign(maitre, { version_enregistrement: 5, theme_rencontre: 'Veiller, prier et servir' });
    await proprietaire.relayer(outil);
    await page.getByTestId('champ-theme_rencontre').fill('Veiller dans la joie');
    await page.getByTestId('bouton-enregistrer').click();
    await attendreMessage(page, 'Conflit de version détecté (HTTP 409) : choisissez la version à conserver.');
    const file = await fileStockee();
    expect(file.map((c) => c.record?.code_reunion)).toEqual(['REU-MAITRE']);
    expect(await page.getByTestId('compteur-brouillons-wifi').innerText()).toBe('· 1 opération(s) en attente');
    const v = await proprietaire.relayer(outil);
    expect(v.mutations).toEqual([]);
    await capture(page, 'collaborateur-conflit-telephone', false);
  });

  it('la comparaison du conflit montre les deux versions de chaque champ sur un écran de 390 px ; « Reporter » laisse une barre qui la rouvre', async () => {
    const dialogue = page.getByTestId('modal-conflits-sync');
    await dialogue.waitFor();
    const boite = (await dialogue.boundingBox())!;
    expect(boite.x >= 0 && boite.x + boite.width <= 390).toBe(true);
    const table = dialogue.getByTestId('table-conflit');
    expect(await table.locator('thead th').allInnerTexts()).toEqual(['Champ', 'Ma version locale (v4)', 'Version distante / Maître (v5)']);
    const lignes = table.locator('tbody tr');
    expect(await lignes.count()).toBeGreaterThan(3);
    for (let i = 0; i < (await lignes.count()); i++) {
      for (const cellule of await lignes.nth(i).locator('th, td').all()) {
        const b = (await cellule.boundingBox())!;
        expect(b.x >= boite.x && b.x + b.width <= boite.x + boite.width, `ligne ${i} : ${await cellule.innerText()}`).toBe(true);
      }
    }
    const theme = table.locator('tr.talvor-conflit-differe', { hasText: 'Veiller dans la joie' });
    expect(await theme.locator('td').allInnerTexts()).toEqual(['Veiller dans la joie', 'Veiller, prier et servir']);
    await capture(page, 'collaborateur-conflit-comparaison-390', false);

    await dialogue.getByRole('button', { name: 'Reporter' }).click();
    await dialogue.waitFor({ state: 'detached' });
    const barre = page.getByTestId('banniere-conflits-reportes');
    expect(await barre.innerText()).toContain('Un conflit de version attend votre choix');
    await barre.getByTestId('btn-rouvrir-conflits-wifi').click();
    await dialogue.getByText('Veiller dans la joie').waitFor();
    await dialogue.getByRole('button', { name: 'Reporter' }).click();
    await barre.waitFor();
    expect((await fileStockee()).map((c) => c.record?.code_reunion)).toEqual(['REU-MAITRE']);
  });

  it('une fiche dont une valeur est un objet ({"toString":0}) ne vide pas la page ; réparée chez le propriétaire, elle s’affiche', async () => {
    const piege = JSON.parse('{"toString":0}') as unknown;
    proprietaire.tables[TABLE].push({
      ...proprietaire.tables[TABLE][0],
      id: 'reunion-piegee',
      op_uuid: 'op-piegee',
      version_enregistrement: 1,
      code_reunion: 'REU-PIEGE',
      theme_rencontre: piege,
      conducteur_louange: { valueOf: 1 },
    });
    await proprietaire.relayer(outil);
    const liste = page.getByTestId('liste-module1');
    await liste.getByText('REU-PIEGE').waitFor();
    await ouvrirEdition('REU-PIEGE');
    await page.locator('.talvor-module-formulaire-pied').getByRole('button', { name: 'Annuler' }).click();
    expect(await page.locator('[data-testid^="erreur-affichage-"]').count()).toBe(0);

    Object.assign(proprietaire.tables[TABLE].find((r) => r.id === 'reunion-piegee')!, { version_enregistrement: 2, theme_rencontre: 'Thème réparé', conducteur_louange: 'Frère Josué' });
    await proprietaire.relayer(outil);
    await attendre(async () => (await collab.themeAffiche(page, 'REU-PIEGE')) === 'Thème réparé');
  });

  it('stockage du navigateur plein : en ligne la fiche part directement, hors ligne l’enregistrement échoue avec un message clair', async () => {
    const remplis = await page.evaluate(() => {
      let taille = 1 << 20;
      let i = 0;
      while (taille >= 1) {
        try {
          localStorage.setItem(`e2e-remplissage-${i}`, 'x'.repeat(taille));
          i++;
        } catch {
          taille = Math.floor(taille / 2);
        }
      }
      return i;
    });
    expect(remplis).toBeGreaterThan(0);
    const file = await fileStockee();

    await nouvelleReunion('REU-PLEIN-1', 'Envoyée sans brouillon');
    await attendreMessage(page, "Mémoire du navigateur pleine sur cet appareil : modification envoyée directement à l'appareil maître, sans brouillon local.");
    const v = await proprietaire.relayer(outil);
    expect(v.mutations.map((m) => [m.record?.code_reunion, m.utilisateur])).toEqual([['REU-PLEIN-1', 'marie']]);

    // The phone leaves the Wi-Fi.
    await page.context().setOffline(true);
    await nouvelleReunion('REU-PLEIN-2', 'Nulle part');
    await attendreMessage(page, 'Mémoire du navigateur pleine sur cet appareil : modification non enregistrée');
    expect(await page.getByTestId('message-info-module').innerText()).not.toContain('Hors ligne : opération mise en brouillon');
    expect(await fileStockee()).toEqual(file);
    await capture(page, 'collaborateur-stockage-plein', false);

    // The typed form is still there for a new try; it is given up here.
    await page.locator('.talvor-module-formulaire-pied').getByRole('button', { name: 'Annuler' }).click();
    await page.getByRole('button', { name: 'Abandonner' }).click();
    await page.getByTestId('liste-module1').waitFor();
    await page.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith('e2e-remplissage-')).forEach((k) => localStorage.removeItem(k)));
    await page.context().setOffline(false);
    await attendre(async () => (await statut()) === 'Connecté au Wi-Fi équipe');
    expect(await page.getByTestId('liste-module1').getByText('REU-PLEIN-2').count()).toBe(0);
    expect((await proprietaire.relayer(outil)).mutations).toEqual([]);
  });

  it('sa liste tient exactement les fiches du serveur, dans le même ordre, après les changements d’un autre appareil puis la prise en compte du propriétaire', async () => {
    const jeton = await collab.jetonSession(page);
    const appel = async (chemin: string, corps?: unknown) => {
      const r = await fetch(`http://127.0.0.1:${port}${chemin}`, {
        method: corps === undefined ? 'GET' : 'POST',
        headers: { authorization: `Bearer ${jeton}`, ...(corps === undefined ? {} : { 'content-type': 'application/json' }) },
        body: corps === undefined ? undefined : JSON.stringify(corps),
      });
      return { statut: r.status, corps: (await r.json()) as { tables: Record<string, Record<string, unknown>[]> } };
    };
    // Another device of the same account: two meetings created, one of the phone's deleted.
    const modele = proprietaire.tables[TABLE].find((r) => r.id === 'reunion-existante')!;
    for (const [code, date] of [
      ['REU-AILLEURS-1', '02/12/2026'],
      ['REU-AILLEURS-2', '03/12/2026'],
    ]) {
      const record = { ...modele, id: `id-${code}`, code_reunion: code, date_reunion: date, theme_rencontre: 'Venue d’un autre appareil' };
      expect((await appel('/api/wifi/mutate', { type: 'upsert', table: TABLE, op_uuid: `op-${code}`, record })).statut).toBe(200);
    }
    const supprimee = proprietaire.tables[TABLE].find((r) => r.code_reunion === 'REU-E2E-1')!;
    expect((await appel('/api/wifi/mutate', { type: 'delete', table: TABLE, op_uuid: 'op-suppr-e2e-1', id: supprimee.id })).statut).toBe(200);

    const liste = page.getByTestId('liste-module1');
    const affichees = async () => (await liste.locator('tbody tr[data-ligne]').allInnerTexts()).map((t) => /REU-[A-Z0-9-]+/.exec(t)?.[0] ?? t);
    const memeListe = async (tables: Record<string, Record<string, unknown>[]>) => {
      const attendues = ordreEcran(tables[TABLE], await fileStockee());
      return JSON.stringify(await affichees()) === JSON.stringify(attendues);
    };
    await attendre(async () => memeListe((await appel(ROUTE_INSTANTANE)).corps.tables));
    expect(await affichees()).toContain('REU-AILLEURS-2');
    expect(await affichees()).not.toContain('REU-E2E-1');

    await proprietaire.relayer(outil);
    await attendre(async () => memeListe(proprietaire.tables));
    expect(new Set(await affichees())).toEqual(new Set(proprietaire.tables[TABLE].map((r) => r.code_reunion)));
  });

  it('le rapport de synthèse fait sur le téléphone nomme « Équipe Wi-Fi » comme appareil', async () => {
    // To the dashboard from the modules drawer, as a phone user does.
    await page.getByTestId('bouton-menu-mobile').click();
    await page.getByTestId('drawer-modules').getByText('Tableau de bord').click();
    await page.getByTestId('accueil').waitFor();
    await page.getByTestId('btn-pdf-synthese-accueil').click();
    const boites = page.getByTestId('doc-a4-fiche-structuree');
    await boites.waitFor();
    expect(await boites.innerText()).toContain('Équipe Wi-Fi');
  });

  it('la révocation par le propriétaire déconnecte à la requête suivante ; le changement en attente reste', async () => {
    proprietaire.comptes = proprietaire.comptes.map((c) => (c.id === 'c-marie' ? { ...c, actif: false } : c));
    await proprietaire.relayer(outil);
    await page.getByTestId('ecran-rejoindre-equipe').waitFor({ timeout: 20_000 });
    expect(await page.getByTestId('erreur-rejoindre').innerText()).toBe('Session révoquée par le Propriétaire.');
    expect(await collab.jetonSession(page)).toBeNull();
    expect((await fileStockee()).map((c) => c.record?.code_reunion)).toEqual(['REU-MAITRE']);
    await capture(page, 'collaborateur-revoque-telephone');
  });
});
