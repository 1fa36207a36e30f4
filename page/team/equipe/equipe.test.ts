import { beforeEach, describe, expect, it } from 'vitest';
import type { Compte } from '../../core/comptes/compte';
import { db } from '../../core/db';
import { lireJournalComplet } from '../../core/journal';
import type { Invitation } from '../../core/partage/invitation';
import { lireInvitations } from '../../core/partage/invitationsStockees';
import { viderBase } from '../../essais/base';
import { comptesPersonnalises, defautSaisie, type SaisieCollaborateur } from './collaborateurs';
import { fusionnerInvitations } from './fusionInvitations';
import { ajouterInvitation, creerInvitation, genererCodeInvitation, lienInvitation, messageInvitation, validiteInvitation } from './invitations';
import { creerCollaborateur, validerCodeManuel } from './operations';

const compte = (id: string, valeurs: Partial<Compte> = {}): Compte => ({
  id,
  identifiant: id,
  nom_affiche: id,
  nom_complet: `Nom ${id}`,
  role: 'operateur',
  sel_hex: 'sel-initial',
  pin_hash_hex: 'pin-initial',
  mot_de_passe_hash_hex: 'mdp-initial',
  actif: true,
  premier_acces: true,
  cree_le: '2026-12-01T08:00:00.000Z',
  ...valeurs,
});

const invitation = (code: string, statut: string, creeLe: string, extra: Partial<Invitation> = {}): Invitation => ({
  ...creerInvitation({ id: 'c', identifiant: 'jean', nom_complet: 'Jean' }, 'http://192.168.1.5:47820', new Date(creeLe), code),
  statut,
  ...extra,
});

describe('invitations', () => {
  it('a code is six digits; the link drops trailing slashes; the invitation lasts 15 minutes', () => {
    for (let i = 0; i < 50; i++) expect(genererCodeInvitation()).toMatch(/^\d{6}$/);
    expect(lienInvitation('http://10.0.0.2:47820//', '004211')).toBe('http://10.0.0.2:47820/rejoindre-equipe?invite=004211');
    const i = creerInvitation({ id: 'c1', identifiant: 'jean', nom_complet: 'Jean K.' }, 'talvor://app', new Date('2026-12-01T08:00:00.000Z'), '123456');
    expect(i).toEqual({
      code: '123456',
      collaborateur_id: 'c1',
      identifiant: 'jean',
      nom_complet: 'Jean K.',
      telephone_whatsapp: '',
      lien_local: 'talvor://app/rejoindre-equipe?invite=123456',
      cree_le: '2026-12-01T08:00:00.000Z',
      expire_le: '2026-12-01T08:15:00.000Z',
      expire_le_ms: Date.parse('2026-12-01T08:15:00.000Z'),
      statut: 'active',
    });
  });

  it('the 31st invitation drops the oldest', () => {
    let liste: Invitation[] = [];
    for (let n = 0; n < 31; n++) liste = ajouterInvitation(liste, invitation(String(n).padStart(6, '0'), 'active', '2026-12-01T08:00:00.000Z'));
    expect(liste).toHaveLength(30);
    expect(liste[0].code).toBe('000030');
    expect(liste.at(-1)?.code).toBe('000001');
  });

  it.each([
    ['annulee', '123456', '08:05', 'Cette invitation a été annulée.'],
    ['consommee', '123456', '08:05', 'Cette invitation a déjà été utilisée.'],
    ['active', '123456', '08:16', 'Cette invitation de 15 minutes a expiré. Demandez-en une nouvelle au propriétaire.'],
    ['active', '654321', '08:05', "Code d'invitation incorrect."],
    ['reservee', ' 123456 ', '08:05', ''],
  ])('status %s, code %j at %s: %s', (statut, code, heure, raison) => {
    const i = invitation('123456', statut, '2026-12-01T08:00:00.000Z');
    const v = validiteInvitation(i, code, new Date(`2026-12-01T${heure}:00.000Z`));
    expect(v).toEqual(raison ? { valide: false, raison } : { valide: true });
  });

  it('the message names the network, the link, the code, the hour and the owner', () => {
    const i = invitation('123456', 'active', '2026-12-01T08:00:00.000Z');
    const lignes = messageInvitation('TALVOR Velisa Pro', i, '', 'Awa Proprio').split('\n');
    expect(lignes).toHaveLength(18);
    expect(lignes[0]).toBe("*TALVOR | Invitation à rejoindre l'équipe*");
    expect(lignes[7]).toBe("Connectez votre appareil à le réseau Wi-Fi de l'équipe. L'appareil maître doit être allumé et le partage local actif.");
    expect(lignes[10]).toBe('http://192.168.1.5:47820/rejoindre-equipe?invite=123456');
    expect(lignes[11]).toBe("Code d'invitation : *123456*");
    expect(lignes[12]).toMatch(/^Valable jusqu'à \*\d{2}:\d{2}\*, soit 15 minutes après sa génération\.$/);
    expect(lignes[17]).toBe('Si votre invitation a expiré, demandez-en une nouvelle à Awa Proprio.');
  });
});

describe('merging the owner’s and the server’s invitation lists', () => {
  const t = (min: number) => `2026-12-01T08:${String(min).padStart(2, '0')}:00.000Z`;
  it.each([
    // [owner's status, server's status, kept status]
    ['active', 'reservee', 'reservee'],
    ['reservee', 'active', 'reservee'],
    ['consommee', 'reservee', 'consommee'],
    ['active', 'consommee', 'consommee'],
    ['reservee', 'expiree', 'expiree'],
    ['consommee', 'expiree', 'expiree'],
    ['annulee', 'active', 'annulee'],
  ])('owner %s, server %s: %s', (proprietaire, serveur, attendu) => {
    const locale = invitation('111111', proprietaire, t(1), { lien_local: 'lien réécrit' });
    const fusion = fusionnerInvitations([locale], [invitation('111111', serveur, t(1))]);
    expect(fusion).toEqual([{ ...locale, statut: attendu }]);
  });

  it('keeps both sides’ own invitations, newest first, at most 30, and skips what is not an invitation', () => {
    const proprietaire = [invitation('000002', 'active', t(2)), invitation('000001', 'reservee', t(1))];
    const serveur: unknown[] = [invitation('000001', 'consommee', t(1)), invitation('000003', 'active', t(3)), { statut: 'active' }, 'texte', null];
    expect(fusionnerInvitations(proprietaire, serveur).map((i) => `${i.code} ${i.statut}`)).toEqual(['000003 active', '000002 active', '000001 consommee']);
    const beaucoup = Array.from({ length: 40 }, (_, n) => invitation(String(n).padStart(6, '0'), 'active', t(n)));
    const fusion = fusionnerInvitations(beaucoup.slice(0, 20), beaucoup.slice(20));
    expect(fusion).toHaveLength(30);
    expect(fusion[0].code).toBe('000039');
  });
});

describe('first-access credentials from the server', () => {
  const personnalise = (id: string, valeurs: Partial<Compte> = {}) =>
    compte(id, { sel_hex: 'sel-neuf', pin_hash_hex: 'pin-neuf', mot_de_passe_hash_hex: 'mdp-neuf', premier_acces: false, ...valeurs });

  it('are taken alone: the owner’s revocation, role and names hold, and no account is added', () => {
    const locaux = [compte('revoque', { actif: false, role: 'lecteur' }), compte('attend'), compte('deja', { premier_acces: false }), compte('proprio', { role: 'proprietaire', premier_acces: undefined })];
    const serveur = [
      personnalise('revoque', { actif: true, role: 'gestionnaire', nom_complet: 'Autre nom' }),
      compte('attend'),
      personnalise('deja', { sel_hex: 'sel-autre' }),
      personnalise('proprio', { role: 'proprietaire' }),
      personnalise('inconnu'),
      personnalise('sans-sel', { sel_hex: '' }),
    ];
    expect(comptesPersonnalises(locaux, serveur)).toEqual([
      { ...compte('revoque', { actif: false, role: 'lecteur' }), sel_hex: 'sel-neuf', pin_hash_hex: 'pin-neuf', mot_de_passe_hash_hex: 'mdp-neuf', premier_acces: false },
    ]);
  });
});

describe('team operations in the store', () => {
  beforeEach(viderBase);
  const saisie = (identifiant: string, valeurs: Partial<SaisieCollaborateur> = {}): SaisieCollaborateur => ({
    nomComplet: ' Jean Kabila ',
    identifiant,
    pin: '123456',
    motDePasse: 'secret-1',
    telephone: ' +243 810000000 ',
    role: 'operateur',
    ...valeurs,
  });

  it.each([
    [{ nomComplet: ' ' }],
    [{ identifiant: '' }],
    [{ motDePasse: '12345' }],
    [{ pin: '12345' }],
    [{ pin: '12345a' }],
  ])('refuses an incomplete form %j', (defaut) => {
    expect(defautSaisie(saisie('jean', defaut), [])).toBe(
      "Saisissez le nom complet, l'identifiant, un mot de passe initial (6 caractères min.) et un PIN initial à 6 chiffres.",
    );
  });

  it('stores the identifier trimmed and lower-cased, with its invitation and journal entry; a case variant is refused', async () => {
    const r = await creerCollaborateur(saisie('  JEAN.K '), 'http://10.0.0.2:47820', 'admin01');
    expect(r).toMatchObject({ ok: true, message: `Collaborateur créé (premier accès protégé). Invitation ${r.invitation?.code} valable 15 minutes prête.` });
    const [stocke] = await db.comptes.toArray();
    expect(stocke).toMatchObject({ identifiant: 'jean.k', nom_affiche: 'jean.k', nom_complet: 'Jean Kabila', role: 'operateur', actif: true, premier_acces: true, telephone_whatsapp: '+243 810000000' });
    expect(stocke.pin_hash_hex).toMatch(/^[0-9a-f]{64}$/);
    expect(stocke.mot_de_passe_hash_hex).not.toBe(stocke.pin_hash_hex);
    expect(await lireInvitations()).toEqual([r.invitation]);
    expect(r.invitation?.lien_local).toBe(`http://10.0.0.2:47820/rejoindre-equipe?invite=${r.invitation?.code}`);
    expect((await lireJournalComplet()).map((e) => `${e.utilisateur} ${e.action} ${e.cible} ${e.details}`)).toEqual(['admin01 AJOUT_COLLABORATEUR jean.k operateur']);

    expect(await creerCollaborateur(saisie('Jean.K'), 'x', 'admin01')).toEqual({ ok: false, message: 'Cet identifiant existe déjà sur cet appareil.' });
    expect(await db.comptes.count()).toBe(1);
  });

  it('a hand check consumes a valid code once; an expired one is left unchanged', async () => {
    const maintenant = new Date();
    const valide = creerInvitation({ id: 'c', identifiant: 'jean', nom_complet: 'Jean' }, 'x', maintenant, '222222');
    const expiree = creerInvitation({ id: 'c', identifiant: 'jean', nom_complet: 'Jean' }, 'x', new Date(maintenant.getTime() - 16 * 60_000), '333333');
    await db.meta.put({ cle: 'invitations_equipe', valeur: [valide, expiree] });
    expect(await validerCodeManuel('12 34')).toEqual({ ok: false, message: "Saisissez le code d'invitation à 6 chiffres." });
    expect(await validerCodeManuel('999999')).toEqual({ ok: false, message: "Aucun code d'invitation correspondant trouvé sur cet appareil maître." });
    expect((await validerCodeManuel('333333')).message).toBe('Cette invitation de 15 minutes a expiré. Demandez-en une nouvelle au propriétaire.');
    expect((await validerCodeManuel(' 222222 ')).message).toBe('Invitation 222222 vérifiée et validée pour Jean (jean). Ce collaborateur peut se connecter.');
    expect((await lireInvitations()).map((i) => i.statut)).toEqual(['consommee', 'active']);
    expect((await validerCodeManuel('222222')).message).toBe('Cette invitation a déjà été utilisée.');
    expect((await lireJournalComplet()).map((e) => `${e.utilisateur} ${e.action} ${e.cible} ${e.details}`)).toEqual(['jean INVITATION_VALIDEE 222222 15min_ok']);
  });
});
