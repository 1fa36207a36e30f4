import { describe, expect, it } from 'vitest';
import { hacherSecret } from '../../core/comptes/hachage';
import { seConnecter, TEXTES_CONNEXION as T, validerInvitation, type CompteConnu, type Outils, type SaisieConnexion } from './connexion';
import { ECHEC_RESEAU, type IssueHttp } from './protocole';
import { ROUTES_WIFI } from './routes';
import type { Appel } from './transport';

const SEL = '00112233445566778899aabbccddeeff';
const NOUVEAU_SEL = 'ffeeddccbbaa99887766554433221100';
const hacher = (s: string, sel: string) => hacherSecret(s, sel, 1000);

function outils(reponses: Record<string, IssueHttp>) {
  const appels: Appel[] = [];
  const o: Outils = {
    transport: async (a) => {
      appels.push(a);
      return reponses[a.chemin.split('?')[0]] ?? ECHEC_RESEAU;
    },
    hacher,
    nouveauSel: () => NOUVEAU_SEL,
    libelleAppareil: 'Téléphone / Tablette Android',
  };
  return { o, appels };
}
const ok = (corps: object): IssueHttp => ({ statut: 200, typeContenu: 'application/json', corps: { ok: true, ...corps } });
const refus = (statut: number, erreur: string): IssueHttp => ({ statut, typeContenu: 'application/json', corps: { ok: false, erreur } });

const saisie = (s: Partial<SaisieConnexion> = {}): SaisieConnexion => ({
  identifiant: 'marie',
  motDePasse: 'depart-01',
  pin: '135790',
  nouveauMdp: 'Marie*2026',
  confirmationMdp: 'Marie*2026',
  nouveauPin: '246802',
  confirmationPin: '246802',
  ...s,
});
const premier: CompteConnu = { identifiant: 'marie', nom: 'Marie Ngoma', sel: SEL, aMotDePasse: true, premierAcces: true, code: '482913' };

describe('joining with an invitation, then the first sign-in', () => {
  it('the invitation gives the account; the sign-in sends only hashes, the new ones under a new salt', async () => {
    const { o, appels } = outils({
      [ROUTES_WIFI.rejoindre]: ok({ identifiant: 'marie', nom_complet: 'Marie Ngoma', sel_hex: SEL, a_mot_de_passe: true, premier_acces: true }),
      [ROUTES_WIFI.connexion]: ok({ token: 'a'.repeat(64), compte: { id: 'c-marie' }, structure: { nomOrganisme: 'Béthel' } }),
    });
    const invitation = await validerInvitation(' 482913 ', o);
    expect(invitation).toEqual({
      ok: true,
      compte: premier,
      message: 'Invitation validée pour Marie Ngoma. Connectez-vous et personnalisez immédiatement votre mot de passe et votre PIN.',
    });
    const r = await seConnecter(saisie({ identifiant: ' Marie ' }), premier, o);
    expect(r).toMatchObject({ ok: true, jeton: 'a'.repeat(64), compte: { id: 'c-marie' } });
    expect(appels[0].corps).toEqual({ code: '482913', device_label: 'Téléphone / Tablette Android' });
    expect(appels[1].corps).toEqual({
      identifiant: 'marie',
      pin_hash_hex: await hacher('135790', SEL),
      mot_de_passe_hash_hex: await hacher('depart-01', SEL),
      code_invite: '482913',
      nouveau_sel_hex: NOUVEAU_SEL,
      nouveau_pin_hash_hex: await hacher('246802', NOUVEAU_SEL),
      nouveau_mdp_hash_hex: await hacher('Marie*2026', NOUVEAU_SEL),
      device_label: 'Téléphone / Tablette Android',
    });
  });

  it.each([
    ['first access', premier, 4],
    ['usual sign-in', { ...premier, premierAcces: false }, 2],
    ['account without password', { ...premier, premierAcces: false, aMotDePasse: false }, 1],
  ] as const)('%s: every hash is asked before any is awaited (%i at once)', async (_cas, compte, attendus) => {
    let enCours = 0;
    let auPlus = 0;
    const { o } = outils({ '/api/wifi/login': ok({ token: 't', compte: { id: 'c-marie' } }) });
    o.hacher = async (secret, sel) => {
      auPlus = Math.max(auPlus, ++enCours);
      await new Promise((suite) => setTimeout(suite, 0));
      enCours -= 1;
      return `${secret}@${sel}`;
    };
    const r = await seConnecter(saisie(compte.aMotDePasse ? {} : { motDePasse: '' }), compte, o);
    expect(r).toMatchObject({ ok: true });
    expect(auPlus).toBe(attendus);
  });

  it('direct sign-in asks the salt; an account without password sends an empty password hash', async () => {
    const { o, appels } = outils({
      [ROUTES_WIFI.sel]: ok({ sel_hex: SEL, a_mot_de_passe: false, premier_acces: false }),
      [ROUTES_WIFI.connexion]: ok({ token: 't', compte: { id: 'c-paul' } }),
    });
    const inconnu: CompteConnu = { identifiant: '', nom: '', sel: '', aMotDePasse: true, premierAcces: false, code: '' };
    expect(await seConnecter(saisie({ identifiant: 'Paul', motDePasse: '' }), inconnu, o)).toMatchObject({ ok: true });
    expect(appels[0].chemin).toBe(`${ROUTES_WIFI.sel}?identifiant=paul`);
    expect(appels[1].corps).toMatchObject({ mot_de_passe_hash_hex: '', nouveau_sel_hex: '', nouveau_pin_hash_hex: '', nouveau_mdp_hash_hex: '', code_invite: '' });
  });
});

describe('checks, in order', () => {
  const { o } = outils({ [ROUTES_WIFI.connexion]: refus(401, 'Code PIN incorrect.') });
  it.each([
    [{ identifiant: '  ' }, T.identifiantVide],
    [{ pin: '12345' }, T.pinInvalide],
    [{ motDePasse: '' }, T.motDePasseVide],
    [{ nouveauMdp: 'court', confirmationMdp: 'court' }, T.nouveauMdpCourt],
    [{ confirmationMdp: 'autre-chose' }, T.confirmationMdp],
    [{ nouveauMdp: 'depart-01', confirmationMdp: 'depart-01' }, T.mdpIdentique],
    [{ nouveauPin: '2468', confirmationPin: '2468' }, T.nouveauPinInvalide],
    [{ confirmationPin: '246803' }, T.confirmationPin],
    [{ nouveauPin: '135790', confirmationPin: '135790' }, T.pinIdentique],
    [{}, 'Code PIN incorrect.'],
  ])('%j → %s', async (s, message) => {
    expect(await seConnecter(saisie(s), premier, o)).toMatchObject({ ok: false, message });
  });

  it('first access learnt from the salt asks for the new credentials before anything is hashed', async () => {
    const { o: avecSel, appels } = outils({ [ROUTES_WIFI.sel]: ok({ sel_hex: SEL, a_mot_de_passe: true, premier_acces: true }) });
    const r = await seConnecter(saisie({ nouveauMdp: '', nouveauPin: '' }), { ...premier, sel: '', code: '' }, avecSel);
    expect(r).toMatchObject({ ok: false, message: T.premierAcces, compte: { sel: SEL, premierAcces: true } });
    expect(appels).toHaveLength(1);
  });

  it('the server’s sentence, or the network message', async () => {
    expect(await validerInvitation('12345', outils({}).o)).toEqual({ ok: false, message: T.codeInvalide });
    expect(await validerInvitation('482913', outils({}).o)).toEqual({ ok: false, message: T.rejoindreReseau });
    const { o: refuse } = outils({ [ROUTES_WIFI.rejoindre]: refus(400, 'Cette invitation a déjà été utilisée.') });
    expect(await validerInvitation('482913', refuse)).toEqual({ ok: false, message: 'Cette invitation a déjà été utilisée.' });
    expect(await seConnecter(saisie(), premier, outils({}).o)).toMatchObject({ ok: false, message: T.connexionReseau });
  });
});
