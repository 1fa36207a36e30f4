import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { db } from '../db';
import { viderBase } from '../../essais/base';
import { journaliser } from '../journal/ajout';
import { lireJournalComplet, verifierJournal } from '../journal/lecture';
import { enregistrerFiche, lireFiches } from './enregistrement';
import { effacerExemples, genererExemples } from './exemples';
import type { Tombstone } from './fiche';
import { restaurerTables } from './restauration';
import { appliquerTombstones, supprimerFiches } from './suppression';
import { CLE_TOMBSTONES, fusionnerTombstones, lireTombstones } from './tombstones';
import { DonneesRefusees, LONGUEUR_MAX_TEXTE } from './validation';

const T = 'reunions_priere';
const U = 'admin01';

beforeEach(viderBase);

async function actions(): Promise<string[]> {
  return (await lireJournalComplet()).map((e) => `${e.action} ${e.cible} ${e.details}`);
}

function tombstonesFictifs(n: number): Tombstone[] {
  return Array.from({ length: n }, (_, i) => ({ table: T, id: `t${i}`, deleted_at: '2026-01-01T00:00:00.000Z', deleted_by: 'x' }));
}

describe('enregistrerFiche', () => {
  it('creates with a fresh id, version 1, envelope and a CREATION entry', async () => {
    const f = await enregistrerFiche(T, { theme_rencontre: 'Paix', participants_presents: 12 }, U);
    expect(f.id).toMatch(/^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
    expect(f).toMatchObject({ version_enregistrement: 1, est_exemple: false, est_formation: false, theme_rencontre: 'Paix' });
    expect(f.cree_le).toBe(f.modifie_le);
    expect(await db.table(T).get(f.id)).toEqual(f);
    expect(await actions()).toEqual([`CREATION ${T}:${f.id} version=1`]);
  });

  it('applies a replayed operation once and returns the stored record', async () => {
    const premier = await enregistrerFiche(T, { id: 'r1', op_uuid: 'op-a', theme_rencontre: 'A' }, U);
    const rejoue = await enregistrerFiche(T, { id: 'r1', op_uuid: 'op-a', theme_rencontre: 'autre' }, U);
    expect(rejoue).toEqual(premier);
    expect((await db.table(T).get('r1')).version_enregistrement).toBe(1);
    expect(await actions()).toHaveLength(1);
  });

  it('raises the version by one whatever the caller sends, and keeps cree_le and the fields not given', async () => {
    const a = await enregistrerFiche(T, { id: 5, theme_rencontre: 'A', observations: 'gardée' }, U);
    expect(a.id).toBe('5');
    const b = await enregistrerFiche(
      T,
      { id: '5', theme_rencontre: 'B', version_enregistrement: 99, cree_le: '1999-01-01T00:00:00.000Z', est_exemple: true, observations: undefined },
      U,
    );
    expect(b).toMatchObject({ version_enregistrement: 2, cree_le: a.cree_le, theme_rencontre: 'B', observations: 'gardée', est_exemple: false });
    expect(await actions()).toEqual([`CREATION ${T}:5 version=1`, `MODIFICATION ${T}:5 version=2`]);
  });

  it('in the training mode marks the record and writes no journal entry', async () => {
    const f = await enregistrerFiche(T, { theme_rencontre: 'Exercice', est_formation: false }, U, true);
    expect(f.est_formation).toBe(true);
    expect(await actions()).toEqual([]);
  });

  it('brings a deleted record back to life by removing its tombstone, except in training', async () => {
    await enregistrerFiche(T, { id: 'a' }, U);
    await enregistrerFiche(T, { id: 'b' }, U);
    await supprimerFiches(T, ['a', 'b'], U);
    await enregistrerFiche(T, { id: 'a' }, U);
    await enregistrerFiche(T, { id: 'b' }, U, true);
    expect((await lireTombstones()).map((t) => t.id)).toEqual(['b']);
  });

  const refus: [string, string, unknown, RegExp][] = [
    ['unknown table', 'comptes', {}, /Table inconnue : comptes/],
    ['values not an object', T, ['a'], /ne forment pas un objet/],
    ['null values', T, null, /ne forment pas un objet/],
    ['id of a wrong type', T, { id: true }, /identifiant invalide/],
    ['id too long', T, { id: 'x'.repeat(201) }, /identifiant trop long/],
    ['huge text', T, { observations: 'x'.repeat(LONGUEUR_MAX_TEXTE + 1) }, /dépasse/],
    ['nested object', T, { observations: { html: '<b>' } }, /type accepté/],
    ['not a finite number', T, { participants_presents: Number.NaN }, /nombre valide/],
    ['op_uuid of a wrong type', T, { op_uuid: false }, /opération invalide/],
    ['__proto__ key', T, JSON.parse('{"__proto__": {"x": 1}}'), /nom de champ invalide/],
    ['too many fields', T, Object.fromEntries(Array.from({ length: 201 }, (_, i) => [`c${i}`, i])), /trop de champs/],
  ];
  it('refuses a user that is not a short text', async () => {
    await expect(enregistrerFiche(T, {}, 'x'.repeat(201))).rejects.toThrow('utilisateur invalide');
    await expect(supprimerFiches(T, ['a'], undefined as unknown as string)).rejects.toThrow('utilisateur invalide');
    expect(await actions()).toEqual([]);
  });

  it.each(refus)('refuses %s and writes nothing', async (_nom, table, valeurs, message) => {
    await expect(enregistrerFiche(table, valeurs as Record<string, unknown>, U)).rejects.toThrow(message);
    await expect(enregistrerFiche(table, valeurs as Record<string, unknown>, U)).rejects.toBeInstanceOf(DonneesRefusees);
    expect(await db.table(T).count()).toBe(0);
    expect(await actions()).toEqual([]);
  });
});

describe('atomicity of save and delete', () => {
  const panne = () => {
    throw new Error('disque plein');
  };
  const casserJournal = () => db.journal.hook('creating', panne);
  afterEach(() => {
    db.journal.hook('creating').unsubscribe(panne);
  });

  it('a failing journal append leaves record, tombstones and journal unchanged on save', async () => {
    await enregistrerFiche(T, { id: 'x', theme_rencontre: 'avant' }, U);
    await supprimerFiches(T, ['x'], U);
    const tombstones = await lireTombstones();
    const journal = await lireJournalComplet();
    casserJournal();
    await expect(enregistrerFiche(T, { id: 'x', theme_rencontre: 'après' }, U)).rejects.toThrow('disque plein');
    expect(await db.table(T).get('x')).toBeUndefined();
    expect(await lireTombstones()).toEqual(tombstones);
    expect(await lireJournalComplet()).toEqual(journal);
  });

  it('a failing journal append leaves records and tombstones unchanged on delete', async () => {
    const f = await enregistrerFiche(T, { id: 'y' }, U);
    casserJournal();
    await expect(supprimerFiches(T, ['y'], U)).rejects.toThrow('disque plein');
    expect(await db.table(T).get('y')).toEqual(f);
    expect(await lireTombstones()).toEqual([]);
    expect(await db.journal.count()).toBe(1);
  });

  it('saves, deletes and other appends fired together still form one chain', async () => {
    await Promise.all([
      ...Array.from({ length: 20 }, (_, i) => enregistrerFiche(T, { id: `c${i}` }, U)),
      ...Array.from({ length: 10 }, (_, i) => journaliser(U, 'MAJ_PARAMETRES', 'structure', `${i}`)),
      supprimerFiches('caisse_velisa', ['z1', 'z2'], U),
      genererExemples(U),
    ]);
    expect(await verifierJournal()).toEqual({ intact: true, total: 32 });
  });
});

describe('saves fired together', () => {
  it('are stored as if made one by one, in call order', async () => {
    await enregistrerFiche(T, { id: 'mort' }, U);
    await supprimerFiches(T, ['mort'], U);
    const avant = (await actions()).length;
    const fiches = await Promise.all([
      enregistrerFiche(T, { id: 'r', theme_rencontre: 'A', participants_presents: 3 }, U),
      enregistrerFiche('caisse_velisa', { montant_mvt: 500 }, U),
      enregistrerFiche(T, { id: 'r', op_uuid: 'op-r2', theme_rencontre: 'B' }, U),
      enregistrerFiche(T, { id: 'r', op_uuid: 'op-r2', theme_rencontre: 'rejouée' }, U),
      enregistrerFiche(T, { id: 'f' }, U, true),
      enregistrerFiche(T, { id: 'mort', theme_rencontre: 'revenue' }, U),
    ]);
    expect(fiches.map((f) => [f.id === fiches[1].id ? 'neuve' : f.id, f.version_enregistrement])).toEqual([
      ['r', 1], ['neuve', 1], ['r', 2], ['r', 2], ['f', 1], ['mort', 1],
    ]);
    expect(fiches[3]).toEqual(fiches[2]);
    expect(await db.table(T).get('r')).toEqual({ ...fiches[2], participants_presents: 3, theme_rencontre: 'B' });
    expect(fiches[4].est_formation).toBe(true);
    expect(await lireTombstones()).toEqual([]);
    expect((await actions()).slice(avant)).toEqual([
      `CREATION ${T}:r version=1`,
      `CREATION caisse_velisa:${fiches[1].id} version=1`,
      `MODIFICATION ${T}:r version=2`,
      `CREATION ${T}:mort version=1`,
    ]);
    expect(await verifierJournal()).toMatchObject({ intact: true });
  });

  it('take effect in call order among the other writes and reads fired with them', async () => {
    const [, , , lue] = await Promise.all([
      enregistrerFiche(T, { id: 'a' }, U),
      supprimerFiches(T, ['a', 'b'], U),
      enregistrerFiche(T, { id: 'b' }, U),
      lireFiches(T),
      enregistrerFiche(T, { id: 'c' }, U),
      fusionnerTombstones([{ table: T, id: 'c', deleted_at: '2026-01-01T00:00:00.000Z', deleted_by: 'x' }]),
    ]);
    expect(lue.map((f) => f.id)).toEqual(['b']);
    expect((await lireFiches(T)).map((f) => f.id)).toEqual(['b', 'c']);
    expect((await lireTombstones()).map((t) => t.id)).toEqual(['a', 'c']);
    expect(await actions()).toEqual([`CREATION ${T}:a version=1`, `SUPPRESSION_GROUPEE ${T} nb=2`, `CREATION ${T}:b version=1`, `CREATION ${T}:c version=1`]);
  });

  it('still succeed when one of them is refused by the engine, which fails alone', async () => {
    const refus = (_cle: unknown, fiche: { id?: string }) => {
      if (fiche.id === 'refusee') throw new Error('refusée par le moteur');
    };
    db.table(T).hook('creating', refus);
    try {
      const issues = await Promise.allSettled(['a', 'refusee', 'b'].map((id) => enregistrerFiche(T, { id }, U)));
      expect(issues.map((i) => i.status)).toEqual(['fulfilled', 'rejected', 'fulfilled']);
      expect((issues[1] as PromiseRejectedResult).reason).toMatchObject({ message: 'refusée par le moteur' });
    } finally {
      db.table(T).hook('creating').unsubscribe(refus);
    }
    expect((await lireFiches(T)).map((f) => f.id).sort()).toEqual(['a', 'b']);
    expect(await actions()).toEqual([`CREATION ${T}:a version=1`, `CREATION ${T}:b version=1`]);
  });

  it('all settle when the database cannot run their transaction, and later saves still work', async () => {
    db.close();
    try {
      const premiers = Promise.allSettled(['a', 'b'].map((id) => enregistrerFiche(T, { id }, U)));
      await Promise.resolve();
      const suivant = Promise.allSettled([enregistrerFiche(T, { id: 'c' }, U)]);
      const issues = [...(await premiers), ...(await suivant)];
      expect(issues.map((i) => i.status)).toEqual(['rejected', 'rejected', 'rejected']);
    } finally {
      await db.open();
    }
    expect((await enregistrerFiche(T, { id: 'd' }, U)).id).toBe('d');
  });

  it('inside a caller\'s transaction run in it', async () => {
    const f = await db.transaction('rw', [db.table(T), db.journal, db.meta], () => enregistrerFiche(T, { id: 'dedans' }, U));
    expect(await db.table(T).get('dedans')).toEqual(f);
  });
});

describe('lireFiches', () => {
  it('reads every record once, in key order, whatever its id', async () => {
    const ids = ['2', '1zz', '20', 'e', 'dffff', 'f0', 'zz', 'Z9', 'a', '9', 'ex-module1-1', 'é', '0', '42', crypto.randomUUID()];
    await Promise.all(ids.map((id) => enregistrerFiche(T, { id }, U)));
    const lues = await lireFiches(T);
    expect(lues.map((f) => f.id)).toEqual([...ids].sort());
    expect(lues).toEqual(await db.table(T).toArray());
  });
});

describe('supprimerFiches and the tombstone window', () => {
  it('journals the number of ids given and tombstones each, existing or not', async () => {
    await enregistrerFiche(T, { id: 'a' }, U);
    await enregistrerFiche(T, { id: 'b' }, U);
    expect(await supprimerFiches(T, ['a', 'b', 'absent'], U)).toBe(3);
    expect(await lireFiches(T)).toEqual([]);
    const t = await lireTombstones();
    expect(t.map((x) => `${x.table}|${x.id}|${x.deleted_by}`)).toEqual([`${T}|a|${U}`, `${T}|b|${U}`, `${T}|absent|${U}`]);
    expect((await actions()).at(-1)).toBe(`SUPPRESSION_GROUPEE ${T} nb=3`);
  });

  it('returns 0 for an empty list and journals nothing', async () => {
    expect(await supprimerFiches(T, [], U)).toBe(0);
    expect(await actions()).toEqual([]);
  });

  it.each([
    ['not a list', 'a'],
    ['an empty id', ['a', '']],
    ['a number id', [1]],
  ])('refuses ids that are %s', async (_nom, ids) => {
    await expect(supprimerFiches(T, ids as string[], U)).rejects.toBeInstanceOf(DonneesRefusees);
    expect(await actions()).toEqual([]);
  });

  it('drops the oldest key past 2000 and updates a known key in place', async () => {
    await db.meta.put({ cle: CLE_TOMBSTONES, valeur: tombstonesFictifs(2000) });
    await supprimerFiches(T, ['nouveau'], U);
    let t = await lireTombstones();
    expect(t).toHaveLength(2000);
    expect(t[0].id).toBe('t1');
    expect(t[1999].id).toBe('nouveau');

    await supprimerFiches(T, ['t500'], U);
    t = await lireTombstones();
    expect(t).toHaveLength(2000);
    expect(t[499]).toMatchObject({ id: 't500', deleted_by: U });
    expect(t[499].deleted_at).not.toBe('2026-01-01T00:00:00.000Z');
  });

  it('merges received tombstones in place, skips malformed ones and keeps the window', async () => {
    await db.meta.put({ cle: CLE_TOMBSTONES, valeur: tombstonesFictifs(1999) });
    const liste = await fusionnerTombstones([
      { table: T, id: 't3', deleted_at: '2026-06-01T00:00:00.000Z', deleted_by: 'tel' },
      { table: T, id: 'n1', deleted_at: '2026-06-01T00:00:00.000Z', deleted_by: 'tel' },
      { table: T, id: 'n2', deleted_at: '2026-06-01T00:00:00.000Z', deleted_by: 'tel' },
      { table: T, id: '' },
      { table: 7, id: 'x', deleted_at: '', deleted_by: '' },
      'texte',
    ]);
    expect(liste).toHaveLength(2000);
    expect(liste[0].id).toBe('t1');
    expect(liste[2]).toMatchObject({ id: 't3', deleted_by: 'tel' });
    expect(liste.slice(-2).map((x) => x.id)).toEqual(['n1', 'n2']);
    expect(await lireTombstones()).toEqual(liste);
    await expect(fusionnerTombstones('pas une liste')).rejects.toBeInstanceOf(DonneesRefusees);
  });

  it('reads an absent or damaged list as empty', async () => {
    expect(await lireTombstones()).toEqual([]);
    await db.meta.put({ cle: CLE_TOMBSTONES, valeur: 'abîmé' });
    expect(await lireTombstones()).toEqual([]);
  });
});

describe('appliquerTombstones', () => {
  it('deletes existing module records, skips other tables, keeps every tombstone and journals the count', async () => {
    await enregistrerFiche(T, { id: 'a' }, U);
    await enregistrerFiche('caisse_velisa', { id: 'b' }, U);
    // Deleted on the other device after these saves.
    const apres = new Date(Date.now() + 60_000).toISOString();
    const recus = [
      { table: T, id: 'a', deleted_at: apres, deleted_by: 'tel' },
      { table: 'caisse_velisa', id: 'b', deleted_at: apres, deleted_by: 'tel' },
      { table: T, id: 'absent', deleted_at: apres, deleted_by: 'tel' },
      { table: 'comptes', id: 'c', deleted_at: apres, deleted_by: 'tel' },
    ];
    expect(await appliquerTombstones(recus, 'collab_wifi')).toBe(2);
    expect(await db.table(T).count()).toBe(0);
    expect(await db.table('caisse_velisa').count()).toBe(0);
    expect((await lireTombstones()).map((t) => t.id)).toEqual(['a', 'b', 'absent', 'c']);
    expect((await actions()).at(-1)).toBe('SYNC_TOMBSTONES sync_locale nb=2');
  });

  it('keeps a record saved after the other device deleted it, and does not take that tombstone', async () => {
    const gardee = await enregistrerFiche(T, { id: 'a', theme_rencontre: 'Repris après la suppression' }, U);
    await enregistrerFiche(T, { id: 'b' }, U);
    const avant = new Date(Date.parse(gardee.modifie_le) - 60_000).toISOString();
    const apres = new Date(Date.now() + 60_000).toISOString();
    const recus = [
      { table: T, id: 'a', deleted_at: avant, deleted_by: 'tel' },
      { table: T, id: 'b', deleted_at: apres, deleted_by: 'tel' },
      // The same instant is no later: the deletion holds.
      { table: T, id: 'c', deleted_at: '', deleted_by: 'tel' },
    ];
    const c = await enregistrerFiche(T, { id: 'c' }, U);
    recus[2].deleted_at = c.modifie_le;
    expect(await appliquerTombstones(recus, U)).toBe(2);
    expect(await db.table(T).get('a')).toEqual(gardee);
    expect((await lireTombstones()).map((t) => t.id)).toEqual(['b', 'c']);
    expect((await actions()).at(-1)).toBe('SYNC_TOMBSTONES sync_locale nb=2');
  });

  it('journals nothing when nothing was deleted, and returns 0 for an empty list', async () => {
    expect(await appliquerTombstones([], U)).toBe(0);
    expect(await appliquerTombstones([{ table: T, id: 'absent', deleted_at: '', deleted_by: '' }], U)).toBe(0);
    expect(await actions()).toEqual([]);
    expect(await lireTombstones()).toHaveLength(1);
  });
});

describe('example records', () => {
  it('writes 10 the first time, 0 the second, and again only a deleted one (its tombstone stays)', async () => {
    expect(await genererExemples(U)).toBe(10);
    expect(await genererExemples(U)).toBe(0);
    const membre = await db.table('membres_groupe').get('ex-module3-2');
    expect(membre).toMatchObject({ op_uuid: 'op-ex-module3-2', version_enregistrement: 1, est_exemple: true, est_formation: false, reste_a_payer: 5000 });
    await supprimerFiches('membres_groupe', ['ex-module3-2'], U);
    expect(await genererExemples(U)).toBe(1);
    expect((await lireTombstones()).map((t) => t.id)).toEqual(['ex-module3-2']);
    expect((await actions()).filter((a) => a.startsWith('GENERATION'))).toEqual([
      'GENERATION_EXEMPLES tous_modules nb=10',
      'GENERATION_EXEMPLES tous_modules nb=0',
      'GENERATION_EXEMPLES tous_modules nb=1',
    ]);
  });

  it('removing examples keeps edited examples and real records, and writes no tombstones', async () => {
    await genererExemples(U);
    await enregistrerFiche(T, { id: 'ex-module1-1', theme_rencontre: 'Modifié' }, U);
    await enregistrerFiche('caisse_velisa', { id: 'vraie', montant_mvt: 5000 }, U);
    expect(await effacerExemples(U)).toBe(9);
    expect((await lireFiches(T)).map((f) => f.id)).toEqual(['ex-module1-1']);
    expect((await lireFiches('caisse_velisa')).map((f) => f.id)).toEqual(['vraie']);
    expect(await lireTombstones()).toEqual([]);
    expect(await effacerExemples(U)).toBe(0);
    expect((await actions()).slice(-2)).toEqual(['EFFACEMENT_EXEMPLES tous_modules nb=9', 'EFFACEMENT_EXEMPLES tous_modules nb=0']);
  });
});

describe('restaurerTables', () => {
  it('replaces the listed tables as they are, leaves the others, stores the settings and journals the counts', async () => {
    await enregistrerFiche(T, { id: 'ancienne' }, U);
    await enregistrerFiche('caisse_velisa', { id: 'gardee' }, U);
    await db.comptes.put({ id: 'c', identifiant: 'x', nom_affiche: 'x', nom_complet: 'x', role: 'lecteur', sel_hex: '', pin_hash_hex: '', actif: true, cree_le: '' });
    const sauvee = { id: 's1', op_uuid: 'op-z', version_enregistrement: 7, cree_le: '2026-01-01T00:00:00.000Z', modifie_le: '2026-02-01T00:00:00.000Z', est_exemple: false, est_formation: true, theme_rencontre: 'S' };
    const r = await restaurerTables(
      {
        [T]: [sauvee, { pas_d_id: true }, { id: 'g', observations: { objet: 1 } }],
        membres_groupe: [],
        table_inconnue: [{ id: 'q' }],
        structure: { nomOrganisme: 'Groupe Béthel', paysCode: 'CD', devise: 'CDF', afficherLogo: 'oui' },
      },
      U,
    );
    expect(r).toMatchObject({ tablesRestaurees: 2, lignesRestaurees: 1, lignesIgnorees: 2 });
    expect(r.structure).toMatchObject({ nomOrganisme: 'Groupe Béthel', devise: 'CDF', afficherLogo: false, villeSignature: 'Brazzaville' });
    expect(await lireFiches(T)).toEqual([sauvee]);
    expect((await lireFiches('caisse_velisa')).map((f) => f.id)).toEqual(['gardee']);
    expect(await db.comptes.count()).toBe(1);
    expect((await db.parametres.get('structure'))?.valeur).toEqual(r.structure);
    expect((await actions()).at(-1)).toBe('RESTAURATION_SAUVEGARDE base_locale tables=2;lignes=1');
  });

  it('with no module list changes only the settings and journals tables=0;lignes=0', async () => {
    await enregistrerFiche(T, { id: 'a' }, U);
    const r = await restaurerTables({}, U);
    expect(r).toEqual({ tablesRestaurees: 0, lignesRestaurees: 0, lignesIgnorees: 0 });
    expect(await db.table(T).count()).toBe(1);
    expect((await actions()).at(-1)).toBe('RESTAURATION_SAUVEGARDE base_locale tables=0;lignes=0');
  });

  it.each([null, [], 'texte'])('refuses content %j without touching anything', async (contenu) => {
    await enregistrerFiche(T, { id: 'a' }, U);
    await expect(restaurerTables(contenu, U)).rejects.toBeInstanceOf(DonneesRefusees);
    expect(await db.table(T).count()).toBe(1);
    expect(await db.journal.count()).toBe(1);
  });
});
