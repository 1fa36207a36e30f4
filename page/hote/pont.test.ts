// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from 'vitest';
import {
  MESSAGE_SANS_HOTE,
  hotePresent,
  invoquerHote,
  resultatSnapshotSansHote,
  resultatTirageSansHote,
  statutDemarrageSansHote,
  texteErreur,
  transportFenetre,
} from './pont';
import { statutPartageParDefaut, STATUT_PARTAGE_DEFAUT } from '../core/partage/statut';

afterEach(() => {
  delete window.talvorHote;
  delete window.__talvorHoteInterne;
});

describe('recherche du pont', () => {
  it('sans hôte : absent, et un appel échoue sans rien invoquer', async () => {
    expect(hotePresent()).toBe(false);
    await expect(invoquerHote('etat_serveur_wifi')).rejects.toThrow(MESSAGE_SANS_HOTE);
  });

  it('le pont est cherché à chaque appel, le public avant l’interne', async () => {
    expect(hotePresent()).toBe(false);
    const interne = vi.fn().mockResolvedValue('interne');
    window.__talvorHoteInterne = { invoquer: interne };
    expect(hotePresent()).toBe(true);
    expect(await transportFenetre.invoquer('etat_serveur_wifi', {})).toBe('interne');

    const publique = vi.fn().mockResolvedValue('{"ok":true}');
    window.talvorHote = { invoquer: publique };
    expect(await invoquerHote('maj_snapshot_wifi', { snapshotJson: '{}' })).toEqual({ ok: true });
    expect(publique).toHaveBeenCalledWith('maj_snapshot_wifi', { snapshotJson: '{}' });
    expect(interne).toHaveBeenCalledTimes(1);
  });

  it('un objet sans fonction invoquer ne compte pas', () => {
    (window as unknown as { talvorHote: unknown }).talvorHote = { invoquer: 'non' };
    expect(hotePresent()).toBe(false);
  });

  it.each<[string, unknown]>([
    ['une Error', new Error('Écriture fichier impossible : Permission denied')],
    ['le texte lui-même', 'Écriture fichier impossible : Permission denied'],
  ])('le refus de l’hôte (%s) devient une Error portant son texte', async (_cas, refus) => {
    window.talvorHote = { invoquer: () => Promise.reject(refus) };
    await expect(invoquerHote('revoquer_session_wifi', { token: 'x' })).rejects.toThrow(
      /^Écriture fichier impossible : Permission denied$/,
    );
  });

  it.each<[unknown, string]>([
    [new Error('Caractère base64 invalide'), 'Caractère base64 invalide'],
    ['Tâche interrompue : x', 'Tâche interrompue : x'],
    [{ message: 'objet' }, 'objet'],
    [42, '42'],
  ])('texteErreur(%j)', (erreur, texte) => {
    expect(texteErreur(erreur)).toBe(texte);
  });
});

describe('valeurs sans hôte', () => {
  it('statut de partage par défaut', () => {
    const attendu = { actif: false, ip: '127.0.0.1', port: 47820, url_base: '', sessions: [], revision: 0 };
    expect(STATUT_PARTAGE_DEFAUT).toEqual(attendu);
    expect(statutPartageParDefaut()).toEqual(attendu);
    expect(Object.isFrozen(STATUT_PARTAGE_DEFAUT)).toBe(true);
    const copie = statutPartageParDefaut();
    copie.sessions.push({ token: 'x' });
    expect(statutPartageParDefaut().sessions).toEqual([]);
  });

  it('démarrage, envoi d’instantané et relève sans hôte', () => {
    expect(statutDemarrageSansHote('http://127.0.0.1:5173')).toMatchObject({
      actif: false,
      url_base: 'http://127.0.0.1:5173',
      port: 47820,
    });
    expect(resultatSnapshotSansHote()).toEqual({ ok: false, revision: 0 });
    expect(resultatTirageSansHote()).toEqual({ mutations: [], sessions: [], revision: 0 });
  });
});
