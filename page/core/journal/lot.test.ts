import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { db } from '../db';
import { viderBase } from '../../essais/base';
import { journaliser, journaliserLot, type PartiesEntree } from './ajout';
import { lireJournalComplet, verifierJournal } from './lecture';

beforeEach(viderBase);
afterEach(() => {
  vi.useRealTimers();
});

const parties = (n: number, debut = 0): PartiesEntree[] =>
  Array.from({ length: n }, (_, i) => ({ utilisateur: 'u', action: 'CREATION', cible: `membres:${debut + i}`, details: `version=${i % 3 === 0 ? 1 : 2}` }));

/** The digested content of the journal, without the random ids. */
async function chaine() {
  return (await lireJournalComplet()).map(({ id: _id, ...reste }) => reste);
}

describe('journaliserLot', () => {
  it('gives the chain of the same entries appended one by one, with the same clock', async () => {
    vi.useFakeTimers({ toFake: ['Date'] });
    vi.setSystemTime(new Date('2026-12-01T10:00:00.000Z'));
    const lot = parties(600);
    await journaliser('Admin01', 'INITIALISATION', 'appareil_maitre', 'Groupe Béthel');
    for (const p of lot) await journaliser(p.utilisateur, p.action, p.cible, p.details);
    const uneParUne = await chaine();

    await viderBase();
    await journaliser('Admin01', 'INITIALISATION', 'appareil_maitre', 'Groupe Béthel');
    const ecrites = await journaliserLot(lot);
    expect(ecrites).toHaveLength(600);
    expect(await chaine()).toEqual(uneParUne);
    expect(await verifierJournal()).toEqual({ intact: true, total: 601 });
  });

  it('chains again when another append lands while the batch is being digested', async () => {
    const lot = journaliserLot(parties(300));
    const seule = journaliser('u', 'MAJ_PARAMETRES', 'structure', 'entre-temps');
    await Promise.all([lot, seule]);
    const entrees = await lireJournalComplet();
    expect(entrees.map((e) => e.sequence)).toEqual(Array.from({ length: 301 }, (_, i) => i + 1));
    expect(entrees[0].details).toBe('entre-temps');
    expect(await verifierJournal()).toEqual({ intact: true, total: 301 });
  });

  it.each([
    ['details of an entry inside the batch', 137, { details: 'version=99' }],
    ['target of the last entry of the batch', 250, { cible: 'membres:intrus' }],
  ])('lets the verification find the %s changed', async (_nom, index, changement) => {
    await journaliser('u', 'INITIALISATION', 'appareil_maitre', 'g');
    await journaliserLot(parties(250));
    const ids = (await lireJournalComplet()).map((e) => e.id);
    await db.journal.update(ids[index], changement);
    expect(await verifierJournal()).toEqual({ intact: false, total: 251, anomalieIndex: index });
  });

  it('writes nothing for an empty batch', async () => {
    expect(await journaliserLot([])).toEqual([]);
    expect(await db.journal.count()).toBe(0);
  });
});
