import { describe, expect, it } from 'vitest';
import { COMMANDES_HOTE, type CommandeHote } from './commandesHote';
import {
  LECTEURS_HOTE,
  lireReponseInstallation,
  lireReponseManifeste,
  lireResultatDelta,
  lireResultatEnvoiInstantane,
  lireResultatJson,
  lireTirage,
} from './lecturesHote';

it('lireResultatJson : un texte JSON est lu, le reste rendu tel quel', () => {
  expect(lireResultatJson('{"ok":true,"revision":3}')).toEqual({ ok: true, revision: 3 });
  expect(lireResultatJson(null)).toBeNull();
  expect(lireResultatJson(5)).toBe(5);
  expect(() => lireResultatJson('pas du json')).toThrow();
});

it('une lecture par commande, et seulement celles-là', () => {
  expect(Object.keys(LECTEURS_HOTE).sort()).toEqual([...COMMANDES_HOTE].sort());
});

describe('réponse de l’hôte à la demande de manifeste', () => {
  it.each<[string, unknown, { status: number; body: string }]>([
    ['texte JSON', JSON.stringify({ status: 200, body: '{"ok":true}', error: '' }), { status: 200, body: '{"ok":true}' }],
    ['objet', { status: 404, body: 'absent', error: '' }, { status: 404, body: 'absent' }],
    ['curl introuvable', JSON.stringify({ status: 0, body: '', error: 'curl: not found' }), { status: 0, body: '' }],
    ['texte illisible', 'pas du json', { status: 0, body: '' }],
    ['statut non entier', { status: '200', body: 'x' }, { status: 0, body: 'x' }],
    ['corps absent', { status: 200 }, { status: 200, body: '' }],
    ['rien', null, { status: 0, body: '' }],
  ])('%s', (_cas, brute, attendu) => {
    expect(lireReponseManifeste(brute)).toEqual(attendu);
  });
});

describe('réponse de l’hôte au téléchargement de l’installeur', () => {
  it.each<[unknown, boolean]>([
    ['{"ok":true,"path":"/a"}', true],
    [{ ok: true }, true],
    [{ ok: 1 }, false],
    [null, false],
    ['{', false],
  ])('%o → ok %s', (brute, ok) => expect(lireReponseInstallation(brute).ok).toBe(ok));

  it('les textes absents ou d’un autre type sont vides', () => {
    expect(lireReponseInstallation({ ok: true, path: 3, message: 'Lancé.' })).toEqual({ ok: true, path: '', sha256: '', message: 'Lancé.' });
  });
});

describe('réponses du serveur de partage', () => {
  it.each<[unknown, { ok: boolean; revision?: number }]>([
    ['{"ok":true,"revision":4}', { ok: true, revision: 4 }],
    [{ ok: true, revision: '4' }, { ok: true }],
    [null, { ok: false }],
  ])('envoi d’instantané %j', (brute, attendu) => {
    expect(lireResultatEnvoiInstantane(brute)).toEqual(attendu);
  });

  it.each<[unknown, { ok: boolean; revision?: number; entierRequis: boolean }]>([
    ['{"ok":true,"revision":9}', { ok: true, revision: 9, entierRequis: false }],
    ['{"ok":false,"entier_requis":true}', { ok: false, entierRequis: true }],
    ['pas du JSON', { ok: false, entierRequis: false }],
  ])('delta %j', (brute, attendu) => {
    expect(lireResultatDelta(brute)).toEqual(attendu);
  });

  it('relève : ce qui manque ou est d’un autre type compte pour vide', () => {
    const complet = { mutations: [{ op_uuid: 'a' }], comptes_maj: [{ id: 'c' }], invitations_maj: [], sessions: [{ token: 't' }], revision: 7 };
    expect(lireTirage(JSON.stringify(complet))).toEqual(complet);
    expect(lireTirage({ mutations: 'x', comptes_maj: {}, invitations_maj: null, sessions: 1, revision: '7' })).toEqual({
      mutations: [],
      comptes_maj: null,
      invitations_maj: null,
      sessions: undefined,
      revision: undefined,
    });
    expect(lireTirage(null)).toMatchObject({ mutations: [], comptes_maj: null, invitations_maj: null });
  });

  it.each<CommandeHote>(['demarrer_serveur_wifi', 'etat_serveur_wifi'])('%s : le statut lu clé par clé, null sans objet', (commande) => {
    expect(LECTEURS_HOTE[commande]('{"actif":true,"url_base":"http://10.0.0.2:47820","port":"x","sessions":[{"token":"t"},3,null]}')).toEqual({
      actif: true,
      ip: '127.0.0.1',
      url_base: 'http://10.0.0.2:47820',
      port: 47820,
      sessions: [{ token: 't' }],
      revision: 0,
    });
    expect(LECTEURS_HOTE[commande]({ actif: 'oui', revision: 5 })).toMatchObject({ actif: false, revision: 5 });
    expect(LECTEURS_HOTE[commande]('null')).toBeNull();
    expect(LECTEURS_HOTE[commande]([])).toBeNull();
  });

  it('chemin du fichier enregistré : le texte de l’hôte', () => {
    expect(LECTEURS_HOTE.enregistrer_fichier_local('/docs/a.pdf')).toBe('/docs/a.pdf');
    expect(LECTEURS_HOTE.enregistrer_fichier_local(null)).toBe('');
  });
});
