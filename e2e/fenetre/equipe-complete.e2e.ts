// The whole team path with real peers on 127.0.0.1: the owner's desktop window (WebKitWebDriver)
// creates a collaborator and its invitation and shares; a collaborator's phone (Chromium, 390 × 844,
// touch, at a plain-HTTP address of the local network, so with the script hashes and identifiers)
// joins by the link, personalises its PIN, creates and edits meetings that the owner's table shows,
// journalled under the collaborator; the owner's program is closed and started again while the
// phone works offline, and the phone's waiting changes reach the owner's store in order, once each,
// the phone's list ending with every record of the owner in the owner's list order;
// a value that is an object ({"toString":0}) never blanks the phone; a phone whose browser storage
// is full sends straight to the owner or says the change is not saved, never that it waits; three
// version conflicts are settled on the phone, one per choice; the owner's revocation ends it.
import { pbkdf2Sync } from 'node:crypto';
import type { Page } from 'playwright-core';
import { afterAll, afterEach, beforeAll, describe, expect, it } from 'vitest';
import * as collab from '../chromium/outilsCollaborateur';
import { attendreMessage, ouvrirModule } from '../chromium/outilsModule';
import { capture, lancerChromium, type SessionChromium } from '../harness/chromium';
import { deverrouillerFenetre, premierDemarrageFenetre } from '../harness/demarrage';
import { Fenetre, parTestId as sel } from '../harness/fenetre';
import { adresseReseauLocal, lancerReseauLocal, type ReseauLocal } from '../harness/reseauLocal';
import { cliquer, creerCollaborateur, demarrerPartage, lireFichesFenetre, lireJournalFenetre, revoquerCompte, type Fiche } from './outilsEquipe';

const TABLE = 'reunions_priere';
const COLLABORATEUR = { nom: 'Awa Traoré', identifiant: 'awa', pin: '135790', motDePasse: 'depart-01', role: 'gestionnaire' };
const NOUVEAU_PIN = '246802';
const NOUVEAU_MDP = 'Awa*Bethel26';
const TELEPHONE = { largeur: 390, hauteur: 844 };
const HORS_LIGNE = 'Hors ligne : opération mise en brouillon local et sera synchronisée au retour du Wi-Fi.';

let f: Fenetre;
let reseau: ReseauLocal;
let session: SessionChromium;
let page: Page;
let port = 0;

const contient = (selecteur: string, texte: string) => `document.querySelector('${selecteur}')?.textContent.includes(${JSON.stringify(texte)})`;

/** The owner's record of that meeting, read from the window's database. */
async function ficheProprietaire(code: string): Promise<Fiche | undefined> {
  return (await lireFichesFenetre(f, TABLE)).find((r) => r.code_reunion === code);
}

/** What the owner's journal says about one record: [action, user] in chain order. */
async function journalDe(id: string): Promise<string[][]> {
  return (await lireJournalFenetre(f)).filter((e) => e.cible === `${TABLE}:${id}`).map((e) => [e.action, e.utilisateur]);
}

/** The meeting as the sharing server's copy holds it, read with the phone's session. */
async function copieServeur(code: string): Promise<Record<string, unknown> | undefined> {
  const jeton = await collab.jetonSession(page);
  const r = await fetch(`http://127.0.0.1:${port}/api/wifi/snapshot`, { headers: { authorization: `Bearer ${jeton}` } });
  const corps = (await r.json()) as { tables?: Record<string, Record<string, unknown>[]> };
  return corps.tables?.[TABLE]?.find((x) => x.code_reunion === code);
}

async function ouvrirReunionsFenetre() {
  await cliquer(f, sel('nav-module1'));
  await f.attendre(`document.querySelector('${sel('module-module1')}')`);
}

/** The owner edits a meeting's theme in the window's form. */
async function modifierDansLaFenetre(code: string, theme: string) {
  await f.executer(
    `[...document.querySelectorAll(arguments[0] + ' tbody tr')].find((tr) => tr.textContent.includes(arguments[1])).querySelector(arguments[2]).click();`,
    [sel('liste-module1'), code, sel('modifier-ligne-module1')],
  );
  await f.attendre(`document.querySelector('${sel('champ-theme_rencontre')}')`);
  await f.saisir(sel('champ-theme_rencontre'), theme);
  await cliquer(f, sel('bouton-enregistrer'));
  await f.attendre(contient(sel('message-info-module'), 'Modifications enregistrées.'));
}

/**
 * Both sides edit the same meeting: the phone opens its form (reading the version), the owner saves
 * first and the sharing server gets it, then the phone saves and the owner's device answers 409.
 */
async function conflitSur(code: string, themeProprietaire: string, themeTelephone: string) {
  await collab.ouvrirEdition(page, code);
  await modifierDansLaFenetre(code, themeProprietaire);
  await collab.attendreQue(async () => (await copieServeur(code))?.theme_rencontre === themeProprietaire, 30_000, 'copie du serveur à jour');
  await page.getByTestId('champ-theme_rencontre').fill(themeTelephone);
  await page.getByTestId('bouton-enregistrer').click();
  await attendreMessage(page, 'Conflit de version détecté (HTTP 409) : choisissez la version à conserver.');
  const dialogue = page.getByTestId('modal-conflits-sync');
  await dialogue.waitFor();
  expect(await dialogue.getByTestId('badge-source-conflit').innerText()).toBe('Conflit Wi-Fi (HTTP 409)');
  // On the phone's screen, both choices are within reach without scrolling the page.
  for (const bouton of ['conflit-prendre-distant', 'conflit-garder-local']) {
    const b = await dialogue.getByTestId(bouton).boundingBox();
    expect(b && b.x >= 0 && b.y >= 0 && b.x + b.width <= TELEPHONE.largeur && b.y + b.height <= TELEPHONE.hauteur, bouton).toBe(true);
  }
  expect(await dialogue.getByTestId('table-conflit').innerText()).toContain(themeTelephone);
  expect(await dialogue.getByTestId('table-conflit').innerText()).toContain(themeProprietaire);
  return dialogue;
}

describe('équipe complète : fenêtre du propriétaire et téléphone du collaborateur sur le Wi-Fi local', () => {
  beforeAll(async () => {
    reseau = await lancerReseauLocal();
    f = await Fenetre.ouvrir();
    session = await lancerChromium({ ...TELEPHONE, tactile: true, proxy: reseau.proxy });
  });

  afterEach(async (ctx) => {
    if (ctx.task.result?.state !== 'fail') return;
    const nom = ctx.task.name.slice(0, 40).replace(/[^a-z0-9]+/gi, '-');
    if (page) await capture(page, `echec-equipe-complete-telephone-${nom}`).catch(() => undefined);
    await f?.capture(`echec-equipe-complete-fenetre-${nom}`).catch(() => undefined);
  });

  afterAll(async () => {
    await session?.fermer();
    await f?.fermer();
    f?.supprimer();
    await reseau?.fermer();
  });

  it("le propriétaire crée le compte et l'invitation et partage ; le téléphone rejoint par le lien et personnalise son PIN", async () => {
    await premierDemarrageFenetre(f);
    const code = await creerCollaborateur(f, COLLABORATEUR);
    expect(code).toMatch(/^\d{6}$/);
    const urlBase = await demarrerPartage(f);
    port = Number(new URL(urlBase).port);
    const lien = (await f.texte(sel('lien-invitation-genere'))) ?? '';
    expect(lien).toBe(`${urlBase}/rejoindre-equipe?invite=${code}`);

    page = await session.ouvrir(adresseReseauLocal(lien));
    // A phone on the Wi-Fi: plain HTTP, so the page works with its script fall-backs.
    expect(await page.evaluate(() => ({ sur: isSecureContext, subtil: typeof crypto.subtle, uuid: typeof crypto.randomUUID }))).toEqual({
      sur: false,
      subtil: 'undefined',
      uuid: 'undefined',
    });
    await collab.rejoindreEtPersonnaliser(
      page,
      { code, identifiant: 'awa', motDePasseInitial: COLLABORATEUR.motDePasse, pinInitial: COLLABORATEUR.pin, nouveauMotDePasse: NOUVEAU_MDP, nouveauPin: NOUVEAU_PIN },
      COLLABORATEUR.nom,
    );
    await page.getByTestId('btn-connexion-collaborateur-wifi').click();
    await page.getByTestId('banniere-wifi-secondaire').waitFor({ timeout: 120_000 });
    expect(await page.getByTestId('banniere-wifi-secondaire').innerText()).toContain('Connecté au Wi-Fi équipe · Awa Traoré (Gestionnaire)');

    // The owner's store takes the personal PIN, hashed in the phone's script as the standard PBKDF2 does.
    await f.attendre(contient(sel('compte-awa'), 'Personnalisé'), 20000);
    const compte = (await lireFichesFenetre(f, 'comptes')).find((c) => c.identifiant === 'awa');
    expect(compte).toMatchObject({ premier_acces: false, actif: true });
    const selHex = String(compte?.sel_hex);
    expect(compte?.pin_hash_hex).toBe(pbkdf2Sync(NOUVEAU_PIN, Buffer.from(selHex, 'hex'), 600_000, 32, 'sha256').toString('hex'));
    expect(compte?.mot_de_passe_hash_hex).toBe(pbkdf2Sync(NOUVEAU_MDP, Buffer.from(selHex, 'hex'), 600_000, 32, 'sha256').toString('hex'));
  });

  it('le téléphone crée et modifie des réunions ; la table du propriétaire les montre, journalisées sous le collaborateur', async () => {
    await ouvrirReunionsFenetre();
    await ouvrirModule(page, 'module1');
    await collab.nouvelleReunion(page, 'REU-TEL-1', 'Persévérer dans la prière');
    await attendreMessage(page, 'Enregistrement créé avec succès.');
    await collab.modifierReunion(page, 'REU-TEL-1', 'La paix dans les familles');
    await attendreMessage(page, 'Modifications enregistrées.');
    await collab.nouvelleReunion(page, 'REU-TEL-2', 'Action de grâce');
    await attendreMessage(page, 'Enregistrement créé avec succès.');
    expect(await collab.fileStockee(page)).toEqual([]);

    await f.attendre(`${contient(sel('liste-module1'), 'La paix dans les familles')} && ${contient(sel('liste-module1'), 'Action de grâce')}`, 20000);
    const tel1 = await ficheProprietaire('REU-TEL-1');
    const tel2 = await ficheProprietaire('REU-TEL-2');
    expect(tel1).toMatchObject({ theme_rencontre: 'La paix dans les familles', version_enregistrement: 2 });
    expect(await journalDe(tel1!.id)).toEqual([
      ['CREATION', 'awa'],
      ['MODIFICATION', 'awa'],
    ]);
    expect(await journalDe(tel2!.id)).toEqual([['CREATION', 'awa']]);
  });

  it('une valeur objet ({"toString":0}) envoyée par un autre appareil ne vide pas la page du téléphone', async () => {
    const jeton = await collab.jetonSession(page);
    const reponse = await fetch(`http://127.0.0.1:${port}/api/wifi/mutate`, {
      method: 'POST',
      headers: { authorization: `Bearer ${jeton}`, 'content-type': 'application/json' },
      body: '{"type":"upsert","table":"reunions_priere","op_uuid":"op-piege-e2e","base_version":0,"record":{"id":"reunion-piegee","code_reunion":"REU-PIEGE","theme_rencontre":{"toString":0},"statut":{"valueOf":0}}}',
    });
    // Refused by the server, or taken into its copy until the owner's store refuses it: either way
    // the phone, which reads the server's copy at once, keeps drawing its screens.
    expect([200, 400]).toContain(reponse.status);
    await page.getByTestId('btn-sync-wifi-maintenant').click();
    const liste = page.getByTestId('liste-module1');
    if (reponse.status === 200) {
      await collab.attendreQue(
        async () => (await lireJournalFenetre(f)).some((e) => e.action === 'MUTATION_WIFI_REFUSEE' && e.cible === `${TABLE}:reunion-piegee`),
        30_000,
        'refus du propriétaire',
      );
    }
    await page.getByTestId('btn-sync-wifi-maintenant').click();
    await collab.attendreQue(async () => (await liste.getByText('REU-PIEGE').count()) === 0, 30_000, 'copie réparée par le propriétaire');
    expect(await liste.getByText('REU-TEL-2').count()).toBe(1);
    expect(await page.locator('[data-testid^="erreur-affichage-"]').count()).toBe(0);
    expect(await ficheProprietaire('REU-PIEGE')).toBeUndefined();
  });

  it('stockage du téléphone plein : la fiche part directement au propriétaire ; hors Wi-Fi, elle est refusée avec un message clair', async () => {
    await page.evaluate(() => {
      let taille = 1 << 20;
      for (let i = 0; taille >= 1; ) {
        try {
          localStorage.setItem(`e2e-remplissage-${i}`, 'x'.repeat(taille));
          i++;
        } catch {
          taille = Math.floor(taille / 2);
        }
      }
    });
    await collab.nouvelleReunion(page, 'REU-PLEIN', 'Envoyée sans brouillon');
    await attendreMessage(page, "Mémoire du navigateur pleine sur cet appareil : modification envoyée directement à l'appareil maître, sans brouillon local.");
    await f.attendre(contient(sel('liste-module1'), 'Envoyée sans brouillon'), 20000);
    const plein = await ficheProprietaire('REU-PLEIN');
    expect(await journalDe(plein!.id)).toEqual([['CREATION', 'awa']]);

    await page.context().setOffline(true);
    await collab.nouvelleReunion(page, 'REU-NULLE-PART', 'Jamais gardée');
    await attendreMessage(page, 'Mémoire du navigateur pleine sur cet appareil : modification non enregistrée');
    expect(await page.getByTestId('message-info-module').innerText()).not.toContain(HORS_LIGNE);
    expect(await collab.fileStockee(page)).toEqual([]);
    await page.locator('.talvor-module-formulaire-pied').getByRole('button', { name: 'Annuler' }).click();
    await page.getByRole('button', { name: 'Abandonner' }).click();
    await page.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith('e2e-remplissage-')).forEach((k) => localStorage.removeItem(k)));
    await page.context().setOffline(false);
    await collab.attendreQue(async () => (await collab.statutWifi(page)) === 'Connecté au Wi-Fi équipe', 30_000, 'retour du Wi-Fi');
    expect(await ficheProprietaire('REU-NULLE-PART')).toBeUndefined();
  });

  it("le programme du propriétaire est fermé puis relancé ; le travail fait hors ligne arrive dans l'ordre, une fois chacun", async () => {
    const dossier = f.dossier;
    await f.fermer();

    await collab.nouvelleReunion(page, 'REU-HORS-1', 'Jeûne de janvier');
    await attendreMessage(page, HORS_LIGNE);
    await collab.nouvelleReunion(page, 'REU-HORS-2', 'Veillée du vendredi');
    await attendreMessage(page, HORS_LIGNE);
    await collab.modifierReunion(page, 'REU-HORS-1', 'Jeûne et louange de janvier');
    await attendreMessage(page, HORS_LIGNE);
    expect(await collab.statutWifi(page)).toBe('Hors ligne (brouillons locaux actifs)');
    expect(await page.getByTestId('compteur-brouillons-wifi').innerText()).toBe('· 3 opération(s) en attente');
    const attendues = await collab.fileStockee(page);
    expect(attendues.map((c) => c.record?.code_reunion)).toEqual(['REU-HORS-1', 'REU-HORS-2', 'REU-HORS-1']);

    // Same data folder: the owner's store and the sharing server's sessions are still there.
    f = await Fenetre.ouvrir({ dossier });
    await deverrouillerFenetre(f);
    await cliquer(f, sel('nav-equipe'));
    await f.attendre(`document.querySelector('${sel('ecran-equipe')}')`);
    const urlBase = await demarrerPartage(f);
    expect(Number(new URL(urlBase).port), 'le partage doit revenir sur le même port pour le téléphone').toBe(port);

    await collab.attendreQue(async () => (await collab.fileStockee(page)).length === 0 && (await collab.statutWifi(page)) === 'Connecté au Wi-Fi équipe', 60_000, 'rejeu');
    // One more change made online: once the owner has it, everything sent before it was drained too.
    await collab.nouvelleReunion(page, 'REU-APRES', 'Retour du Wi-Fi');
    await attendreMessage(page, 'Enregistrement créé avec succès.');
    await ouvrirReunionsFenetre();
    await f.attendre(contient(sel('liste-module1'), 'Retour du Wi-Fi'), 20000);
    expect(await f.executer<boolean>(`return ${contient(sel('liste-module1'), 'Jeûne et louange de janvier')}`)).toBe(true);

    // What the phone ends with: every record of the owner, in the order the owner's own list shows.
    const codes = /REU-[A-Z0-9-]+/;
    const listeFenetre = () =>
      f.executer<string[]>(`return [...document.querySelectorAll(arguments[0] + ' tbody tr[data-ligne]')].map((tr) => (/REU-[A-Z0-9-]+/.exec(tr.innerText) || [''])[0]);`, [
        sel('liste-module1'),
      ]);
    const listeTelephone = async () => (await page.getByTestId('liste-module1').locator('tbody tr[data-ligne]').allInnerTexts()).map((t) => codes.exec(t)?.[0] ?? '');
    await collab
      .attendreQue(async () => JSON.stringify(await listeTelephone()) === JSON.stringify(await listeFenetre()), 20_000, 'la même liste des deux côtés')
      .catch(async (e) => {
        throw new Error(`${e}: téléphone ${JSON.stringify(await listeTelephone())}, fenêtre ${JSON.stringify(await listeFenetre())}`);
      });
    expect([...(await listeTelephone())].sort()).toEqual((await lireFichesFenetre(f, TABLE)).map((r) => codes.exec(String(r.code_reunion))?.[0] ?? '').sort());

    const hors1 = await ficheProprietaire('REU-HORS-1');
    const hors2 = await ficheProprietaire('REU-HORS-2');
    expect(hors1).toMatchObject({ theme_rencontre: 'Jeûne et louange de janvier', version_enregistrement: 2 });
    expect(hors2).toMatchObject({ theme_rencontre: 'Veillée du vendredi', version_enregistrement: 1 });
    const journal = (await lireJournalFenetre(f)).filter((e) => e.cible === `${TABLE}:${hors1!.id}` || e.cible === `${TABLE}:${hors2!.id}`);
    expect(journal.map((e) => [e.action, e.cible, e.utilisateur])).toEqual([
      ['CREATION', `${TABLE}:${hors1!.id}`, 'awa'],
      ['CREATION', `${TABLE}:${hors2!.id}`, 'awa'],
      ['MODIFICATION', `${TABLE}:${hors1!.id}`, 'awa'],
    ]);
  });

  it('« Garder ma version locale » : le changement forcé est accepté, la fiche du propriétaire est celle du téléphone', async () => {
    const dialogue = await conflitSur('REU-TEL-1', 'Thème du pasteur', 'Thème du téléphone');
    const id = (await ficheProprietaire('REU-TEL-1'))!.id;
    await dialogue.getByTestId('conflit-garder-local').click();
    await page.getByTestId('message-conflit-wifi').getByText(`Conflit résolu sur ${id.slice(0, 10)} (version locale conservée).`).waitFor();
    await dialogue.waitFor({ state: 'detached' });
    await collab.attendreQue(async () => (await collab.fileStockee(page)).length === 0, 30_000, 'file vide');

    await f.attendre(contient(sel('liste-module1'), 'Thème du téléphone'), 20000);
    expect(await ficheProprietaire('REU-TEL-1')).toMatchObject({ theme_rencontre: 'Thème du téléphone', version_enregistrement: 4 });
    expect(await journalDe(id)).toEqual([
      ['CREATION', 'awa'],
      ['MODIFICATION', 'awa'],
      ['MODIFICATION', 'Admin01'],
      ['MODIFICATION', 'awa'],
    ]);
  });

  it('« Prendre la version distante » : le changement local est abandonné, le téléphone montre la version du propriétaire', async () => {
    const dialogue = await conflitSur('REU-TEL-2', 'Action de grâce du pasteur', 'Action de grâce du téléphone');
    const id = (await ficheProprietaire('REU-TEL-2'))!.id;
    await dialogue.getByTestId('conflit-prendre-distant').click();
    await page.getByTestId('message-conflit-wifi').getByText(`Conflit résolu sur ${id.slice(0, 10)} (version distante appliquée).`).waitFor();
    await dialogue.waitFor({ state: 'detached' });
    expect(await collab.fileStockee(page)).toEqual([]);
    expect(await collab.themeAffiche(page, 'REU-TEL-2')).toBe('Action de grâce du pasteur');

    expect(await ficheProprietaire('REU-TEL-2')).toMatchObject({ theme_rencontre: 'Action de grâce du pasteur', version_enregistrement: 2 });
    expect(await journalDe(id)).toEqual([
      ['CREATION', 'awa'],
      ['MODIFICATION', 'Admin01'],
    ]);
  });

  it('« Reporter » ferme sans rien changer ; le changement reste en attente', async () => {
    const dialogue = await conflitSur('REU-HORS-2', 'Veillée du pasteur', 'Veillée du téléphone');
    const id = (await ficheProprietaire('REU-HORS-2'))!.id;
    await dialogue.getByRole('button', { name: 'Reporter' }).click();
    await dialogue.waitFor({ state: 'detached' });
    // Put off, not forgotten: a bar says the change waits and reopens the comparison.
    const barre = page.getByTestId('banniere-conflits-reportes');
    await barre.getByTestId('btn-rouvrir-conflits-wifi').click();
    await dialogue.getByTestId('table-conflit').getByText('Veillée du téléphone').waitFor();
    await dialogue.getByRole('button', { name: 'Reporter' }).click();
    await barre.waitFor();
    const file = await collab.fileStockee(page);
    expect(file.map((c) => [c.record?.id, c.record?.theme_rencontre])).toEqual([[id, 'Veillée du téléphone']]);
    expect(await page.getByTestId('compteur-brouillons-wifi').innerText()).toBe('· 1 opération(s) en attente');
    expect(await collab.themeAffiche(page, 'REU-HORS-2')).toBe('Veillée du téléphone');
    expect(await ficheProprietaire('REU-HORS-2')).toMatchObject({ theme_rencontre: 'Veillée du pasteur', version_enregistrement: 2 });
    expect(await journalDe(id)).toEqual([
      ['CREATION', 'awa'],
      ['MODIFICATION', 'Admin01'],
    ]);
  });

  it('la révocation par le propriétaire déconnecte le téléphone à sa requête suivante ; le changement en attente reste', async () => {
    await cliquer(f, sel('nav-equipe'));
    await f.attendre(`document.querySelector('${sel('ecran-equipe')}')`);
    await revoquerCompte(f, 'awa');
    await page.getByTestId('ecran-rejoindre-equipe').waitFor({ timeout: 20_000 });
    expect(await page.getByTestId('erreur-rejoindre').innerText()).toBe('Session révoquée par le Propriétaire.');
    expect(await collab.jetonSession(page)).toBeNull();
    expect((await collab.fileStockee(page)).map((c) => c.record?.theme_rencontre)).toEqual(['Veillée du téléphone']);
    expect((await lireJournalFenetre(f)).filter((e) => e.action === 'REVOCATION_COLLAB').map((e) => [e.cible, e.utilisateur])).toEqual([['awa', 'Admin01']]);
  });
});
