import { beforeEach, describe, expect, it } from 'vitest';
import { db } from '../../core/db';
import { viderBase } from '../../essais/base';
import { lireJournalComplet } from '../../core/journal';
import { lireTombstones, type ConflitSync, type Fiche } from '../../core/store';
import {
  ajouterConflits,
  badgeSource,
  enTetesComparaison,
  ficheResolue,
  ligneFiche,
  ligneModule,
  lignesComparaison,
  resoudreConflitLocal,
  retirerPremier,
  titreConflits,
} from './index';

const T = 'reunions_priere';

beforeEach(viderBase);

function fiche(id: string, version: number | undefined, valeurs: Record<string, unknown>): Fiche {
  return {
    id,
    op_uuid: `op-${id}`,
    ...(version === undefined ? {} : { version_enregistrement: version }),
    cree_le: '2026-11-01T08:00:00.000Z',
    modifie_le: '2026-11-29T08:30:00.000Z',
    est_exemple: false,
    est_formation: false,
    ...valeurs,
  } as Fiche;
}

function conflit(id: string, source: ConflitSync['source'] = 'paquet', local = fiche(id, 4, { theme_rencontre: 'Ici' }), distant = fiche(id, 4, { theme_rencontre: 'Là' })): ConflitSync {
  return { table: T, id, local, distant, source };
}

describe('comparison', () => {
  it('shows business fields only, local order first, labels from the module, "—" for absent or null', () => {
    const c = conflit(
      'abcdef0123456789',
      'paquet',
      fiche('abcdef0123456789', 4, { theme_rencontre: 'Paix', observations: null, participants_presents: 12 }),
      { ...fiche('abcdef0123456789', 5, { participants_presents: 12, theme_rencontre: 'Joie' }), champ_inconnu: 'x', op_uuid: 'autre' },
    );
    expect(lignesComparaison(c)).toEqual([
      { cle: 'theme_rencontre', libelle: 'Thème & passage', local: 'Paix', distant: 'Joie', differe: true },
      { cle: 'observations', libelle: 'Notes de réunion', local: '—', distant: '—', differe: false },
      { cle: 'participants_presents', libelle: expect.any(String), local: '12', distant: '12', differe: false },
      { cle: 'champ_inconnu', libelle: 'champ_inconnu', local: '—', distant: 'x', differe: true },
    ]);
    expect(enTetesComparaison(c)).toEqual(['Champ', 'Ma version locale (v4)', 'Version distante / Maître (v5)']);
    expect(ligneModule(c)).toBe('Module : Réunions hebdomadaires & Louange');
    expect(ligneFiche(c)).toBe('Fiche abcdef012345');
  });

  it('a version missing shows as 1; an unknown table shows its name', () => {
    const c = { ...conflit('r1', 'wifi', fiche('r1', undefined, {}), fiche('r1', undefined, {})), table: 'ailleurs' };
    expect(enTetesComparaison(c)).toEqual(['Champ', 'Ma version locale (v1)', 'Version distante / Maître (v1)']);
    expect(ligneModule(c)).toBe('Module : ailleurs');
    expect(badgeSource(c)).toBe('Conflit Wi-Fi (HTTP 409)');
    expect(badgeSource(conflit('r1'))).toBe('Conflit paquet local (.json)');
  });

  it.each([
    [1, 'Conflit de synchronisation (1 restant)'],
    [2, 'Conflit de synchronisation (2 restants)'],
  ])('heading with %i pending', (n, titre) => {
    expect(titreConflits(n)).toBe(titre);
  });
});

describe('queue', () => {
  it('appends in order; the same record from the same source takes its place again instead of asking twice', () => {
    const a = conflit('a');
    const b = conflit('b');
    const aWifi = conflit('a', 'wifi');
    const aNouveau = conflit('a', 'paquet', fiche('a', 4, { theme_rencontre: 'Autre' }));
    const file = ajouterConflits(ajouterConflits([], [a, b, aWifi]), [aNouveau]);
    expect(file).toEqual([aNouveau, b, aWifi]);
    expect(retirerPremier(file)).toEqual([b, aWifi]);
  });
});

describe('settling a conflict on this device', () => {
  it('taking the remote side writes it above both versions, with a new operation id, and journals it', async () => {
    const c = conflit('r1', 'paquet', fiche('r1', 4, { theme_rencontre: 'Ici' }), fiche('r1', 6, { theme_rencontre: 'Là' }));
    await db.table(T).put(c.local);
    await db.meta.put({ cle: 'tombstones_sync', valeur: [{ table: T, id: 'r1', deleted_at: '2026-01-01T00:00:00.000Z', deleted_by: 'x' }] });
    const r = await resoudreConflitLocal(c, 'distant', 'admin01');
    expect(r).toMatchObject({ ok: true, message: 'Conflit résolu sur r1 (version distante appliquée).' });
    const stockee = await db.table(T).get('r1');
    expect(stockee).toMatchObject({ theme_rencontre: 'Là', version_enregistrement: 7, cree_le: c.distant.cree_le });
    expect(stockee.op_uuid).not.toBe('op-r1');
    expect(await lireTombstones()).toEqual([]);
    expect((await lireJournalComplet()).map((e) => `${e.utilisateur} ${e.action} ${e.cible} ${e.details}`)).toEqual([
      'admin01 CONFLIT_RESOLU_DISTANT reunions_priere:r1 version=7',
    ]);
  });

  it('a save made here since the conflict was raised is never outnumbered', () => {
    const c = conflit('r1');
    expect(ficheResolue(c, 'local', fiche('r1', 9, {}), '2026-12-01T00:00:00.000Z', 'op-n').version_enregistrement).toBe(10);
    expect(ficheResolue(c, 'local', undefined, '2026-12-01T00:00:00.000Z', 'op-n')).toMatchObject({
      version_enregistrement: 5,
      op_uuid: 'op-n',
      modifie_le: '2026-12-01T00:00:00.000Z',
      theme_rencontre: 'Ici',
    });
  });

  it('a failure changes nothing and says so', async () => {
    const r = await resoudreConflitLocal({ ...conflit('r1'), table: 'comptes' }, 'local', 'admin01');
    expect(r).toEqual({ ok: false, message: 'Conflit non résolu : Table inconnue : comptes.' });
    expect(await lireJournalComplet()).toEqual([]);
  });
});
