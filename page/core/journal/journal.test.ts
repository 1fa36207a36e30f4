import { createHash } from 'node:crypto';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { db } from '../db';
import { viderBase } from '../../essais/base';
import { journaliser } from './ajout';
import { sha256Hex, sha256HexSync, texteEmpreinte } from './empreinte';
import { EMPREINTE_INITIALE } from './entree';
import { lireJournalComplet, lireJournalRecent, verifierJournal } from './lecture';

beforeEach(viderBase);
afterEach(() => {
  vi.useRealTimers();
});

async function remplir(n: number): Promise<void> {
  for (let i = 0; i < n; i++) await journaliser('proprietaire', 'MAJ_PARAMETRES', 'structure', `n${i}`);
}

describe('sha256Hex', () => {
  it.each(['', 'abc', 'Dix-huit mille cinq cents — été', '0'.repeat(64) + '|x|y'])(
    'matches node:crypto for %j, by WebCrypto and synchronously',
    async (texte) => {
      const attendu = createHash('sha256').update(texte, 'utf8').digest('hex');
      expect(await sha256Hex(texte)).toBe(attendu);
      expect(sha256HexSync(texte)).toBe(attendu);
    },
  );
});

describe('journaliser', () => {
  it('starts the chain at 64 zeros and digests the documented text', async () => {
    const e = await journaliser('Admin01', 'INITIALISATION', 'appareil_maitre', 'Groupe Béthel');
    expect(e.hash_precedent).toBe(EMPREINTE_INITIALE);
    expect(e.sequence).toBe(1);
    expect(e.horodatage).toMatch(/^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$/);
    const texte = `${EMPREINTE_INITIALE}|${e.horodatage}|Admin01|INITIALISATION|appareil_maitre|Groupe Béthel`;
    expect(e.hash_courant).toBe(createHash('sha256').update(texte, 'utf8').digest('hex'));
    expect(await verifierJournal()).toEqual({ intact: true, total: 1 });
  });

  it('writes a missing part as undefined and a number in decimal', async () => {
    const e = await journaliser(undefined, 'ARRET_WIFI_LOCAL', 47820, undefined);
    expect(texteEmpreinte(e)).toBe(`${EMPREINTE_INITIALE}|${e.horodatage}|undefined|ARRET_WIFI_LOCAL|47820|undefined`);
    expect(e.hash_courant).toBe(sha256HexSync(texteEmpreinte(e)));
    expect((await verifierJournal()).intact).toBe(true);
  });

  it('keeps one chain when appends are fired without awaiting each other', async () => {
    await Promise.all(Array.from({ length: 60 }, (_, i) => journaliser('u', 'MAJ_PARAMETRES', 'structure', `p${i}`)));
    const entrees = await lireJournalComplet();
    expect(entrees.map((e) => e.sequence)).toEqual(Array.from({ length: 60 }, (_, i) => i + 1));
    expect(await verifierJournal()).toEqual({ intact: true, total: 60 });
  });

  it('stays intact when the clock goes back or entries share a millisecond', async () => {
    vi.useFakeTimers({ toFake: ['Date'] });
    vi.setSystemTime(new Date('2026-12-01T10:00:00.000Z'));
    await remplir(3); // three entries in the same millisecond
    vi.setSystemTime(new Date('2026-11-01T08:00:00.000Z')); // clock set back a month
    const apres = await journaliser('u', 'MAJ_PARAMETRES', 'structure', 'apres');
    const entrees = await lireJournalComplet();
    expect(apres.hash_precedent).toBe(entrees[2].hash_courant);
    expect(entrees[3].id).toBe(apres.id);
    expect(await verifierJournal()).toEqual({ intact: true, total: 4 });
  });
});

describe('verifierJournal', () => {
  it('examines all 200 entries while the screen reads the 80 newest, newest first', async () => {
    await remplir(200);
    expect(await verifierJournal()).toEqual({ intact: true, total: 200 });
    const recentes = await lireJournalRecent();
    expect(recentes).toHaveLength(80);
    expect(recentes[0].details).toBe('n199');
    expect(recentes[79].details).toBe('n120');
  });

  const alterations: [string, (ids: string[]) => Promise<unknown>, number][] = [
    ['details of entry 0 changed', (ids) => db.journal.update(ids[0], { details: 'x' }), 0],
    ['details of entry 4 changed', (ids) => db.journal.update(ids[4], { details: 'nb=999' }), 4],
    ['user of the last entry changed', (ids) => db.journal.update(ids[9], { utilisateur: 'intrus' }), 9],
    ['timestamp of entry 6 changed', (ids) => db.journal.update(ids[6], { horodatage: '2020-01-01T00:00:00.000Z' }), 6],
    ['entry 0 deleted', (ids) => db.journal.delete(ids[0]), 0],
    ['entry 5 deleted', (ids) => db.journal.delete(ids[5]), 5],
    ['entries 2 and 3 swapped', async (ids) => {
      await db.journal.update(ids[2], { sequence: 1000 });
      await db.journal.update(ids[3], { sequence: 3 });
      await db.journal.update(ids[2], { sequence: 4 });
    }, 2],
    ['sequence number of entry 7 removed', (ids) => db.journal.update(ids[7], { sequence: undefined }), 7],
    ['entry inserted after entry 3', async (ids) => {
      const e3 = await db.journal.get(ids[3]);
      for (let k = 9; k >= 4; k--) await db.journal.update(ids[k], { sequence: k + 2 });
      const champs = { hash_precedent: e3!.hash_courant, horodatage: e3!.horodatage, utilisateur: 'x', action: 'CREATION', cible: 't:1', details: 'version=1' };
      await db.journal.add({ id: 'faux', ...champs, hash_courant: sha256HexSync(texteEmpreinte(champs)), sequence: 5 });
    }, 5],
  ];

  it.each(alterations)('reports %s at index %d', async (_nom, alterer, index) => {
    await remplir(10);
    const ids = (await lireJournalComplet()).map((e) => e.id);
    await alterer(ids);
    const r = await verifierJournal();
    expect(r.intact).toBe(false);
    expect(r.anomalieIndex).toBe(index);
  });
});
