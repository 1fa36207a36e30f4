// The team screen in the real desktop window: the owner creates a collaborator and its invitation,
// starts sharing, and the sharing server answers on 127.0.0.1 with the owner's records; the
// collaborator's first access and change come back into the owner's store within a relay cycle
// (the host signals the page the moment the server accepts the change), and a revocation ends the
// collaborator's session.
import { pbkdf2Sync, randomBytes } from 'node:crypto';
import { afterAll, describe, expect, it } from 'vitest';
import { EVENEMENT_CHANGEMENT_SERVEUR } from '../../page/hote/evenementsHote';
import { premierDemarrageFenetre } from '../harness/demarrage';
import { Fenetre, parTestId as sel } from '../harness/fenetre';
import { cliquer, creerCollaborateur, demarrerPartage, revoquerCompte } from './outilsEquipe';

let f: Fenetre | undefined;

afterAll(async () => {
  await f?.fermer();
  f?.supprimer();
});

const hacher = (secret: string, selHex: string) => pbkdf2Sync(secret, Buffer.from(selHex, 'hex'), 600_000, 32, 'sha256').toString('hex');

async function appel<T = Record<string, unknown>>(base: string, chemin: string, corps?: unknown, jeton = ''): Promise<{ statut: number; corps: T }> {
  const r = await fetch(`${base}${chemin}`, {
    method: corps === undefined ? 'GET' : 'POST',
    headers: { ...(corps === undefined ? {} : { 'content-type': 'application/json' }), ...(jeton ? { authorization: `Bearer ${jeton}` } : {}) },
    body: corps === undefined ? undefined : JSON.stringify(corps),
  });
  return { statut: r.status, corps: (await r.json()) as T };
}

describe('équipe et partage Wi-Fi dans la fenêtre de bureau', () => {
  it('collaborateur, invitation, partage, puis instantané, premier accès et modification relayés', async () => {
    f = await Fenetre.ouvrir();
    await premierDemarrageFenetre(f);
    await cliquer(f, sel('charger-exemples-accueil'));
    await f.attendre(`document.querySelector('${sel('kpi-total-fiches')}').textContent === '10'`);

    const code = await creerCollaborateur(f, { nom: 'Jean Kabila', identifiant: 'Jean', pin: '111111', motDePasse: 'initial-1', role: 'gestionnaire' });
    expect(code).toMatch(/^\d{6}$/);
    expect(await f.executer<boolean>(`return !!document.querySelector('${sel('qr-invitation-wifi')}')`)).toBe(true);

    const urlBase = await demarrerPartage(f);
    expect(await f.texte(sel('lien-invitation-genere'))).toBe(`${urlBase}/rejoindre-equipe?invite=${code}`);
    const base = `http://127.0.0.1:${new URL(urlBase).port}`;

    const info = await appel(base, '/api/wifi/info');
    expect(info).toMatchObject({ statut: 200, corps: { mode_principal: true, app_nom: 'TALVOR Velisa Pro' } });

    // The collaborator's phone: join, first access with a personal PIN and password.
    const rejoindre = await appel<{ sel_hex: string; premier_acces: boolean }>(base, '/api/wifi/rejoindre', { code, device_label: 'Téléphone' });
    expect(rejoindre).toMatchObject({ statut: 200, corps: { premier_acces: true } });
    const sel0 = rejoindre.corps.sel_hex;
    const nouveauSel = randomBytes(16).toString('hex');
    const connexion = await appel<{ token: string }>(base, '/api/wifi/login', {
      identifiant: 'jean',
      pin_hash_hex: hacher('111111', sel0),
      mot_de_passe_hash_hex: hacher('initial-1', sel0),
      code_invite: code,
      nouveau_sel_hex: nouveauSel,
      nouveau_pin_hash_hex: hacher('654321', nouveauSel),
      nouveau_mdp_hash_hex: hacher('personnel-2', nouveauSel),
      device_label: 'Téléphone / Tablette Android',
    });
    expect(connexion.statut).toBe(200);
    const jeton = connexion.corps.token;

    const instantane = await appel<{ tables: Record<string, Array<{ id: string }>>; compte: Record<string, unknown> }>(base, '/api/wifi/snapshot', undefined, jeton);
    expect(instantane.statut).toBe(200);
    expect(Object.values(instantane.corps.tables).flat()).toHaveLength(10);
    expect(instantane.corps.tables.reunions_priere.map((r) => r.id).sort()).toEqual(['ex-module1-1', 'ex-module1-2']);
    expect(instantane.corps.compte).toMatchObject({ identifiant: 'jean', role: 'gestionnaire' });
    expect(instantane.corps.compte).not.toHaveProperty('pin_hash_hex');

    // The host tells the page at once when the server accepted a phone's change.
    await f.executer(`window.__changementsServeur = 0; window.addEventListener(${JSON.stringify(EVENEMENT_CHANGEMENT_SERVEUR)}, () => window.__changementsServeur++);`);
    const ecrite = await appel(base, '/api/wifi/mutate', { type: 'upsert', table: 'reunions_priere', op_uuid: 'op-e2e-1', record: { id: 'tel-1', theme_rencontre: 'Veillée du téléphone' } }, jeton);
    expect(ecrite.statut).toBe(200);
    await f.attendre('window.__changementsServeur > 0', 15000);

    // Within a relay cycle: the account shows its personal credentials, the session is listed.
    await f.attendre(`document.querySelector('${sel('compte-jean')}')?.textContent.includes('Personnalisé')`, 15000);
    await f.attendre(`document.querySelector('${sel('appareils-connectes')}')?.textContent.includes('Téléphone / Tablette Android')`, 15000);

    // The owner revokes the account: the collaborator's next request is refused.
    await revoquerCompte(f, 'jean');
    expect((await appel(base, '/api/wifi/snapshot', undefined, jeton)).statut).toBe(401);

    // The change reached the owner's store, journalled under the collaborator.
    await cliquer(f, sel('nav-accueil'));
    await f.attendre(`document.querySelector('${sel('kpi-total-fiches')}').textContent === '11'`, 15000);
    await cliquer(f, sel('nav-journal'));
    await f.attendre(`document.querySelector('${sel('table-journal')}')?.textContent.includes('reunions_priere:tel-1')`);
    const ligne = await f.executer<string>(
      `return [...document.querySelectorAll('${sel('table-journal')} tbody tr')].find((tr) => tr.textContent.includes('reunions_priere:tel-1')).textContent;`,
    );
    expect(ligne).toContain('jean');
    expect(ligne).toContain('CREATION');
  });
});
