// A restore written slice by slice stays all-or-nothing: a failure at any slice, or at the last
// writes, leaves every table, the identity and the journal as they were.
import Dexie, { type Table } from 'dexie';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { catalogueModules } from '../catalogue/catalogue';
import { db } from '../db';
import { viderBase } from '../../essais/base';
import { lireJournalComplet, verifierJournal } from '../journal';
import { enregistrerFiche } from './enregistrement';
import type { Fiche } from './fiche';
import { restaurerTables } from './restauration';

const U = 'admin01';
const base = { op_uuid: 'op', version_enregistrement: 1, cree_le: '2026-01-01T00:00:00.000Z', modifie_le: '2026-01-01T00:00:00.000Z', est_exemple: false, est_formation: false };
const fiches = (prefixe: string, n: number) => Array.from({ length: n }, (_, i) => ({ ...base, id: `${prefixe}-${String(i).padStart(3, '0')}`, note: i }));

/** 7 + 5 records in two tables, an unusable row, an emptied table and a new identity: with 2 records a slice, 10 slices. */
const CONTENU = {
  reunions_priere: fiches('r', 7),
  membres_groupe: [...fiches('m', 4), { pas_d_id: true }],
  sujets_intercession: [],
  structure: { nomOrganisme: 'Groupe restauré' },
};
const TRANCHES = 4 + 3 + 1;

async function etat() {
  const tables: Record<string, Fiche[]> = {};
  for (const m of catalogueModules) tables[m.table] = await db.tableModule(m.table).toArray();
  return { tables, structure: (await db.parametres.get('structure'))?.valeur, journal: await lireJournalComplet() };
}

/** Makes the k-th slice written (0-based, across tables) fail. */
function echecALaTranche(k: number): void {
  let n = 0;
  for (const m of catalogueModules) {
    const t = db.tableModule(m.table) as Table<Fiche, string>;
    const ecrire = t.bulkPut.bind(t);
    vi.spyOn(t, 'bulkPut').mockImplementation(((lignes: readonly Fiche[]) => {
      if (n++ === k) return Promise.reject(new Error(`tranche ${k} refusée`));
      return ecrire(lignes as Fiche[]);
    }) as typeof t.bulkPut);
  }
}

beforeEach(async () => {
  await viderBase();
  await enregistrerFiche('reunions_priere', { theme_rencontre: 'avant' }, U);
  await enregistrerFiche('sujets_intercession', { demandeur_nom: 'avant' }, U);
  await enregistrerFiche('caisse_velisa', { montant_mvt: 1000 }, U);
  await db.parametres.put({ cle: 'structure', valeur: { nomOrganisme: 'Groupe avant' } });
});
afterEach(() => vi.restoreAllMocks());

describe('restore in slices', () => {
  it('writes every slice, the identity and one journal entry', async () => {
    const r = await restaurerTables(CONTENU, U, 2);
    expect(r).toMatchObject({ tablesRestaurees: 3, lignesRestaurees: 11, lignesIgnorees: 1 });
    const apres = await etat();
    expect(apres.tables.reunions_priere).toEqual(CONTENU.reunions_priere);
    expect(apres.tables.membres_groupe).toEqual(CONTENU.membres_groupe.slice(0, 4));
    expect(apres.tables.sujets_intercession).toEqual([]);
    expect(apres.tables.caisse_velisa).toHaveLength(1);
    expect(apres.structure).toMatchObject({ nomOrganisme: 'Groupe restauré' });
    expect(apres.journal.at(-1)).toMatchObject({ action: 'RESTAURATION_SAUVEGARDE', details: 'tables=3;lignes=11' });
    expect((await verifierJournal()).intact).toBe(true);
  });

  it.each(Array.from({ length: TRANCHES }, (_, k) => k))('a failure at slice %i leaves everything as it was', async (k) => {
    const avant = await etat();
    echecALaTranche(k);
    await expect(restaurerTables(CONTENU, U, 2)).rejects.toThrow(`tranche ${k} refusée`);
    expect(await etat()).toEqual(avant);
  });

  it('a transaction ended from outside mid-way (the page closed) leaves everything as it was', async () => {
    const avant = await etat();
    const t = db.tableModule('membres_groupe');
    const ecrire = t.bulkPut.bind(t);
    vi.spyOn(t, 'bulkPut').mockImplementation(((lignes: readonly Fiche[]) => {
      Dexie.currentTransaction?.abort();
      return ecrire(lignes as Fiche[]);
    }) as typeof t.bulkPut);
    await expect(restaurerTables(CONTENU, U, 2)).rejects.toThrow();
    expect(await etat()).toEqual(avant);
  });

  it.each<[string, () => void]>([
    ['identity', () => vi.spyOn(db.parametres, 'put').mockRejectedValueOnce(new Error('QuotaExceededError'))],
    ['journal entry', () => vi.spyOn(db.journal, 'add').mockRejectedValueOnce(new Error('QuotaExceededError'))],
  ])('a failure writing the %s after every slice leaves everything as it was', async (_quoi, echouer) => {
    const avant = await etat();
    echouer();
    await expect(restaurerTables(CONTENU, U, 2)).rejects.toThrow();
    expect(await etat()).toEqual(avant);
  });
});
