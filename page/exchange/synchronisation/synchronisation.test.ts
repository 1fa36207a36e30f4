import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { db } from '../../core/db';
import { viderBase } from '../../essais/base';
import { lireJournalComplet, verifierJournal } from '../../core/journal';
import { enregistrerFiche, lireTombstones, supprimerFiches, type Fiche, type Tombstone } from '../../core/store';
import { resoudreConflitLocal } from '../conflits';
import { chargerEtat, etatBase, type EtatBase } from '../../essais/appareils';
import { importerPaquetSync, preparerPaquetSync, type PaquetSync } from './index';

const T = 'reunions_priere';
const M = 'membres_groupe';
const U = 'admin01';

beforeEach(viderBase);
afterEach(() => vi.restoreAllMocks());

async function actions(): Promise<string[]> {
  return (await lireJournalComplet()).map((e) => `${e.action} ${e.cible} ${e.details}`);
}

/** The package this device exports now, as the JSON text of its file. */
async function exporter(): Promise<string> {
  const p = await preparerPaquetSync('Poste A');
  return new TextDecoder().decode(Uint8Array.from(atob(p.contenuBase64), (c) => c.charCodeAt(0)));
}

function fiche(id: string, version: number, valeurs: Record<string, unknown> = {}, modifieLe = '2026-11-29T08:30:00.000Z'): Fiche {
  return {
    id,
    op_uuid: `op-${id}-${version}`,
    version_enregistrement: version,
    cree_le: '2026-11-01T08:00:00.000Z',
    modifie_le: modifieLe,
    est_exemple: false,
    est_formation: false,
    ...valeurs,
  };
}

function paquet(tables: Record<string, Fiche[]>, tombstones: Tombstone[] = []): string {
  return JSON.stringify({ version_format: 1, appareil_emetteur: 'B', genere_le: '2026-11-29T09:00:00.000Z', tables, tombstones });
}

describe('export', () => {
  it('carries every record but training ones, in module order, with the tombstones, as UTF-8 JSON', async () => {
    const a = await enregistrerFiche(T, { theme_rencontre: 'Église & été' }, U);
    await enregistrerFiche(T, { theme_rencontre: 'Exercice' }, U, true);
    const m = await enregistrerFiche(M, { nom_complet: 'Awa' }, U);
    await supprimerFiches(M, ['parti'], U);
    const instant = new Date(Date.UTC(2026, 10, 29, 8, 30));

    const p = await preparerPaquetSync('Poste du secrétariat', instant);
    expect(p.nomFichier).toBe(`sync-vxq-${instant.getTime()}.json`);
    expect(p.typeMedia).toBe('application/json');
    expect(p.suppressions).toBe(1);
    const texte = new TextDecoder().decode(Uint8Array.from(atob(p.contenuBase64), (c) => c.charCodeAt(0)));
    const lu = JSON.parse(texte) as PaquetSync;
    expect(Object.keys(lu)).toEqual(['version_format', 'appareil_emetteur', 'genere_le', 'tables', 'tombstones']);
    expect(lu).toMatchObject({ version_format: 1, appareil_emetteur: 'Poste du secrétariat', genere_le: '2026-11-29T08:30:00.000Z' });
    expect(Object.keys(lu.tables)).toEqual(['reunions_priere', 'sujets_intercession', 'membres_groupe', 'enseignements_bibliques', 'caisse_velisa']);
    expect(lu.tables[T]).toEqual([a]);
    expect(lu.tables[M]).toEqual([m]);
    expect(lu.tombstones).toEqual([expect.objectContaining({ table: M, id: 'parti', deleted_by: U })]);
    expect(texte).toBe(JSON.stringify(lu, null, 2));
  });
});

describe('import', () => {
  it('into an empty installation adds every record as given and journals each', async () => {
    const r1 = fiche('r1', 3, { theme_rencontre: 'Paix' });
    const r2 = fiche('r2', 1, { nom_complet: 'Awa' });
    const r = await importerPaquetSync(paquet({ [T]: [r1], [M]: [r2] }), U);
    expect(r).toMatchObject({ ok: true, ajoutes: 2, remplaces: 0, supprimes: 0, conflits: 0, ignores: 0 });
    expect(r.message).toBe('Synchronisation : 2 ajouté(s), 0 mis à jour, 0 supprimé(s), 0 conflit(s) à arbitrer.');
    expect(await db.table(T).get('r1')).toEqual(r1);
    expect(await actions()).toEqual([`CREATION ${T}:r1 version=3`, `CREATION ${M}:r2 version=1`]);
    expect((await verifierJournal()).intact).toBe(true);
  });

  it('of the package this device has just exported changes nothing', async () => {
    await enregistrerFiche(T, { theme_rencontre: 'A' }, U);
    await enregistrerFiche(M, { nom_complet: 'B' }, U);
    const avant = await etatBase();
    const r = await importerPaquetSync(await exporter(), U);
    expect(r).toMatchObject({ ok: true, ajoutes: 0, remplaces: 0, supprimes: 0, conflits: 0 });
    expect(await etatBase()).toEqual(avant);
  });

  it.each([
    { cas: 'a higher version replaces the local record as given', entrante: fiche('r1', 6, { theme_rencontre: 'Neuf' }), attendu: 'remplace' },
    { cas: 'a lower version is ignored', entrante: fiche('r1', 2, { theme_rencontre: 'Vieux' }), attendu: 'rien' },
    {
      cas: 'the same content differing only in op_uuid and modifie_le is no conflict',
      entrante: { ...fiche('r1', 5, { theme_rencontre: 'Local' }, '2026-12-01T00:00:00.000Z'), op_uuid: 'autre' },
      attendu: 'rien',
    },
    { cas: 'same version, other content: a conflict', entrante: fiche('r1', 5, { theme_rencontre: 'Autre' }), attendu: 'conflit' },
    {
      cas: 'same content, members in another order: a conflict',
      entrante: (() => {
        const { theme_rencontre, ...reste } = fiche('r1', 5, { theme_rencontre: 'Local' });
        return { theme_rencontre, ...reste } as Fiche;
      })(),
      attendu: 'conflit',
    },
  ])('$cas', async ({ entrante, attendu }) => {
    const locale = fiche('r1', 5, { theme_rencontre: 'Local' });
    await db.table(T).put(locale);
    const r = await importerPaquetSync(paquet({ [T]: [entrante] }), U);
    expect(r.ok).toBe(true);
    expect([r.remplaces, r.conflits]).toEqual(attendu === 'remplace' ? [1, 0] : attendu === 'conflit' ? [0, 1] : [0, 0]);
    expect(await db.table(T).get('r1')).toEqual(attendu === 'remplace' ? entrante : locale);
    if (attendu === 'conflit') expect(r.listeConflits).toEqual([{ table: T, id: 'r1', local: locale, distant: entrante, source: 'paquet' }]);
  });

  it('a conflict from version 3 edited on both sides, kept local, is stored as version 5 and journalled', async () => {
    const locale = fiche('r1', 4, { theme_rencontre: 'Ici' });
    await db.table(T).put(locale);
    const r = await importerPaquetSync(paquet({ [T]: [fiche('r1', 4, { theme_rencontre: 'Là-bas' })] }), U);
    const resolution = await resoudreConflitLocal(r.listeConflits[0], 'local', U);
    expect(resolution).toMatchObject({ ok: true, message: 'Conflit résolu sur r1 (version locale conservée).' });
    const stockee = await db.table(T).get('r1');
    expect(stockee).toMatchObject({ theme_rencontre: 'Ici', version_enregistrement: 5 });
    expect(stockee.op_uuid).not.toBe(locale.op_uuid);
    expect(await actions()).toEqual([`CONFLIT_RESOLU_LOCAL ${T}:r1 version=5`]);
  });

  it('a tombstone deletes the local record and journals the deletion', async () => {
    await db.table(T).put(fiche('r1', 2));
    const r = await importerPaquetSync(paquet({}, [{ table: T, id: 'r1', deleted_at: '2026-11-30T00:00:00.000Z', deleted_by: 'b' }]), U);
    expect(r).toMatchObject({ ok: true, supprimes: 1 });
    expect(r.message).toBe('Synchronisation : 0 ajouté(s), 0 mis à jour, 1 supprimé(s), 0 conflit(s) à arbitrer.');
    expect(await db.table(T).get('r1')).toBeUndefined();
    expect(await actions()).toEqual(['SYNC_TOMBSTONES sync_locale nb=1']);
  });

  it('tombstones of other tables or without id are ignored; training records in a package are not written', async () => {
    const r = await importerPaquetSync(
      paquet({ [T]: [{ ...fiche('f1', 1), est_formation: true }] }, [
        { table: 'comptes', id: 'x', deleted_at: '2026-11-30T00:00:00.000Z', deleted_by: 'b' },
        { table: T, id: '', deleted_at: '2026-11-30T00:00:00.000Z', deleted_by: 'b' } as Tombstone,
      ]),
      U,
    );
    expect(r).toMatchObject({ ok: true, ajoutes: 0, supprimes: 0 });
    expect(await db.table(T).count()).toBe(0);
    expect((await lireTombstones()).map((t) => t.table)).toEqual(['comptes']);
  });
});

describe('a record deleted here does not come back', () => {
  it('a package from a device still holding an older copy leaves it deleted and says so', async () => {
    await db.table(T).put(fiche('r1', 2, {}, '2026-11-29T08:30:00.000Z'));
    await supprimerFiches(T, ['r1'], U);
    const r = await importerPaquetSync(paquet({ [T]: [fiche('r1', 2, {}, '2026-11-29T08:30:00.000Z')] }), U);
    expect(r).toMatchObject({ ok: true, ajoutes: 0, ignores: 1 });
    expect(r.message).toBe(
      'Synchronisation : 0 ajouté(s), 0 mis à jour, 0 supprimé(s), 0 conflit(s) à arbitrer. 1 fiche(s) supprimée(s) sur cet appareil non recréée(s).',
    );
    expect(await db.table(T).get('r1')).toBeUndefined();
    expect((await lireTombstones()).map((t) => t.id)).toEqual(['r1']);
  });

  it('a copy saved after the deletion is written and its tombstone dropped', async () => {
    const tb: Tombstone = { table: T, id: 'r1', deleted_at: '2026-11-30T00:00:00.000Z', deleted_by: U };
    await db.meta.put({ cle: 'tombstones_sync', valeur: [tb] });
    const neuve = fiche('r1', 3, { theme_rencontre: 'Repris' }, '2026-12-01T00:00:00.000Z');
    const r = await importerPaquetSync(paquet({ [T]: [neuve] }), U);
    expect(r).toMatchObject({ ok: true, ajoutes: 1, ignores: 0 });
    expect(await db.table(T).get('r1')).toEqual(neuve);
    expect(await lireTombstones()).toEqual([]);
  });

  it('exchanged A → B → A after a deletion on A, the record stays deleted on both', async () => {
    // A creates the record and hands it to B.
    const x = await enregistrerFiche(T, { theme_rencontre: 'À supprimer' }, U);
    const paquetInitial = await exporter();
    let etatA = await etatBase();
    await viderBase();
    expect((await importerPaquetSync(paquetInitial, 'b')).ajoutes).toBe(1);
    const etatBAvant: EtatBase = await etatBase();
    const paquetBAncien = await exporter();

    // A deletes it, then receives B's older package, still holding it.
    await chargerEtat(etatA);
    await supprimerFiches(T, [x.id], U);
    expect((await importerPaquetSync(paquetBAncien, U)).ignores).toBe(1);
    expect(await db.table(T).get(x.id)).toBeUndefined();
    const paquetA = await exporter();
    etatA = await etatBase();

    // B takes A's package, then sends its own back.
    await chargerEtat(etatBAvant);
    expect((await importerPaquetSync(paquetA, 'b')).supprimes).toBe(1);
    expect(await db.table(T).get(x.id)).toBeUndefined();
    const paquetB = await exporter();

    await chargerEtat(etatA);
    const retour = await importerPaquetSync(paquetB, U);
    expect(retour).toMatchObject({ ok: true, ajoutes: 0, supprimes: 0 });
    expect(await db.table(T).get(x.id)).toBeUndefined();
  });
});

describe('an edit made after a deletion elsewhere', () => {
  it('survives the exchange both ways: the two devices end with the record', async () => {
    // A and B both hold the record.
    const x = await enregistrerFiche(T, { theme_rencontre: 'Partagé' }, U);
    const paquetInitial = await exporter();
    const etatA = await etatBase();
    await viderBase();
    await importerPaquetSync(paquetInitial, 'b');
    const etatB = await etatBase();

    // A deletes it; later, B, not knowing, edits it.
    await chargerEtat(etatA);
    await supprimerFiches(T, [x.id], U);
    const paquetA = await exporter();
    const etatA2 = await etatBase();
    await chargerEtat(etatB);
    await new Promise((r) => setTimeout(r, 5));
    const editee = await enregistrerFiche(T, { id: x.id, theme_rencontre: 'Repris sur B' }, 'b');

    // B takes A's package: its later edit stays, without A's tombstone.
    const surB = await importerPaquetSync(paquetA, 'b');
    expect(surB).toMatchObject({ ok: true, supprimes: 0 });
    expect(await db.table(T).get(x.id)).toEqual(editee);
    expect(await lireTombstones()).toEqual([]);
    const paquetB = await exporter();

    // A takes B's package: the edit comes back, journalled as any save, and A's tombstone goes.
    await chargerEtat(etatA2);
    const surA = await importerPaquetSync(paquetB, U);
    expect(surA).toMatchObject({ ok: true, ajoutes: 1, ignores: 0 });
    expect(await db.table(T).get(x.id)).toEqual(editee);
    expect(await lireTombstones()).toEqual([]);
    expect((await actions()).at(-1)).toBe(`CREATION ${T}:${x.id} version=2`);
    expect((await verifierJournal()).intact).toBe(true);
  });
});

describe('bad packages are refused whole', () => {
  it.each([
    { cas: 'not JSON', texte: '{"tables": ', message: "Fichier de synchronisation invalide. Le fichier n'est pas du JSON lisible." },
    { cas: 'a JSON list', texte: '[1, 2]', message: "Fichier de synchronisation invalide. Ce fichier n'est pas un paquet de synchronisation." },
    {
      cas: 'another file of the program',
      texte: JSON.stringify({ format: 'talvor-sauvegarde', donnees: 'xyz' }),
      message: "Fichier de synchronisation invalide. Ce fichier n'est pas un paquet de synchronisation.",
    },
    {
      cas: 'a newer format',
      texte: JSON.stringify({ version_format: 2, tables: {}, tombstones: [] }),
      message: 'Fichier de synchronisation invalide. Format de paquet inconnu : mettez à jour le logiciel.',
    },
    {
      cas: 'tombstones not a list',
      texte: JSON.stringify({ tables: {}, tombstones: 'r1' }),
      message: 'Fichier de synchronisation invalide. La liste des suppressions est illisible.',
    },
    {
      cas: 'a table that is not a list',
      texte: JSON.stringify({ tables: { [T]: { r1: {} } }, tombstones: [] }),
      message: "Fichier de synchronisation invalide. La table « reunions_priere » n'est pas une liste.",
    },
    {
      cas: 'a record without id',
      texte: paquet({ [T]: [fiche('ok', 1), { ...fiche('x', 1), id: '' }] }),
      message: 'Fichier de synchronisation invalide. Fiche n° 2 de « reunions_priere » : identifiant absent ou invalide.',
    },
    {
      cas: 'a record without a usable version',
      texte: paquet({ [T]: [{ ...fiche('x', 1), version_enregistrement: '3' } as unknown as Fiche] }),
      message: 'Fichier de synchronisation invalide. Fiche n° 1 de « reunions_priere » : numéro de version absent ou invalide.',
    },
    {
      cas: 'a record holding an object',
      texte: paquet({ [M]: [fiche('x', 1, { nom_complet: { piege: true } })] }),
      message: "Fichier de synchronisation invalide. Fiche n° 1 de « membres_groupe » : le champ « nom_complet » n'a pas un type accepté.",
    },
    {
      cas: 'two records with one id',
      texte: paquet({ [T]: [fiche('x', 1), fiche('x', 2)] }),
      message: "Fichier de synchronisation invalide. Deux fiches de « reunions_priere » portent l'identifiant « x ».",
    },
  ])('$cas', async ({ texte, message }) => {
    await db.table(T).put(fiche('r1', 1));
    const avant = await etatBase();
    const r = await importerPaquetSync(
      // Each bad package also carries a valid tombstone: it must not be applied either.
      texte.startsWith('{"version_format":1') ? texte.replace('"tombstones":[]', `"tombstones":[{"table":"${T}","id":"r1","deleted_at":"2026-12-01T00:00:00.000Z","deleted_by":"b"}]`) : texte,
      U,
    );
    expect(r).toMatchObject({ ok: false, message, ajoutes: 0, supprimes: 0, conflits: 0, listeConflits: [] });
    expect(await etatBase()).toEqual(avant);
  });

  it('a storage failure part-way leaves everything as it was', async () => {
    await db.table(T).put(fiche('r1', 1));
    const avant = await etatBase();
    vi.spyOn(db.journal, 'bulkAdd').mockRejectedValueOnce(new Error('Disque plein'));
    const r = await importerPaquetSync(
      paquet({ [M]: [fiche('m1', 1)] }, [{ table: T, id: 'r1', deleted_at: '2026-12-01T00:00:00.000Z', deleted_by: 'b' }]),
      U,
    );
    expect(r).toMatchObject({ ok: false, message: "Synchronisation impossible : Disque plein. Aucune donnée n'a été modifiée." });
    expect(await etatBase()).toEqual(avant);
  });
});

describe('out-of-bounds dates and versions', () => {
  const FUTUR = '9999-12-31T23:59:59.999Z';
  const REFUS = '1 élément(s) refusé(s) : date dans le futur ou version hors limites.';

  it.each([
    {
      cas: 'a tombstone dated 9999 does not delete the local record',
      avant: async () => void (await db.table(T).put(fiche('r1', 2))),
      texte: () => paquet({}, [{ table: T, id: 'r1', deleted_at: FUTUR, deleted_by: 'b' }]),
    },
    {
      cas: 'a record dated 9999 does not come back after its deletion here',
      avant: async () => {
        await db.table(T).put(fiche('r1', 2));
        await supprimerFiches(T, ['r1'], U);
      },
      texte: () => paquet({ [T]: [fiche('r1', 3, {}, FUTUR)] }),
    },
    {
      cas: 'a record created in 9999 is not added',
      avant: async () => undefined,
      texte: () => paquet({ [T]: [{ ...fiche('r1', 1), cree_le: FUTUR }] }),
    },
    {
      cas: 'a record at the sharing server\'s version limit is not added',
      avant: async () => undefined,
      texte: () => paquet({ [T]: [fiche('r1', 2 ** 53 - 1)] }),
    },
    {
      cas: 'a record of version 1e300 does not replace the local one',
      avant: async () => void (await db.table(T).put(fiche('r1', 2))),
      texte: () => paquet({ [T]: [fiche('r1', 1e300, { theme_rencontre: 'Piège' })] }),
    },
  ])('$cas', async ({ avant, texte }) => {
    await avant();
    const etat = await etatBase();
    const r = await importerPaquetSync(texte(), U);
    expect(r).toMatchObject({ ok: true, ajoutes: 0, remplaces: 0, supprimes: 0, refuses: 1 });
    expect(r.message).toBe(`Synchronisation : 0 ajouté(s), 0 mis à jour, 0 supprimé(s), 0 conflit(s) à arbitrer. ${REFUS}`);
    expect(await etatBase()).toEqual(etat);
  });

  it('the rest of the package is imported, and a clock a little ahead is no reason to refuse', async () => {
    await db.table(T).put(fiche('r1', 2));
    await db.table(T).put(fiche('r2', 2));
    const bientot = new Date(Date.now() + 60 * 60 * 1000).toISOString();
    const r = await importerPaquetSync(
      paquet({ [T]: [fiche('n1', 1, {}, bientot), fiche('n2', 1e300)], [M]: [fiche('m1', 2 ** 53 - 2)] }, [
        { table: T, id: 'r1', deleted_at: bientot, deleted_by: 'b' },
        { table: T, id: 'r2', deleted_at: FUTUR, deleted_by: 'b' },
      ]),
      U,
    );
    expect(r.message).toBe(
      'Synchronisation : 2 ajouté(s), 0 mis à jour, 1 supprimé(s), 0 conflit(s) à arbitrer. 2 élément(s) refusé(s) : date dans le futur ou version hors limites.',
    );
    expect((await db.table(T).toArray()).map((f: Fiche) => f.id)).toEqual(['n1', 'r2']);
    expect(await db.table(M).get('m1')).toBeDefined();
    expect((await lireTombstones()).map((t) => t.id)).toEqual(['r1']);
  });
});

describe('lone UTF-16 surrogates', () => {
  it('are repaired in names and values of records and tombstones before anything is stored', async () => {
    await db.table(T).put(fiche('r\uFFFDx', 1));
    const texte = paquet({ [T]: [fiche('r2', 1, { theme_rencontre: 'Paix \uD83D', ['note\uDC00']: '😀 entier' })] }, [
      { table: T, id: 'r\uD800x', deleted_at: '2026-11-30T00:00:00.000Z', deleted_by: 'b\uDBFF' },
    ]);
    expect(texte).toContain('\\ud83d');
    const r = await importerPaquetSync(texte, U);
    expect(r).toMatchObject({ ok: true, ajoutes: 1, supprimes: 1 });
    expect(await db.table(T).get('r2')).toEqual(fiche('r2', 1, { theme_rencontre: 'Paix \uFFFD', ['note\uFFFD']: '😀 entier' }));
    expect(await lireTombstones()).toEqual([{ table: T, id: 'r\uFFFDx', deleted_at: '2026-11-30T00:00:00.000Z', deleted_by: 'b\uFFFD' }]);
    // What the store holds now reaches the sharing server as strict UTF-8 JSON.
    expect(JSON.stringify(await etatBase())).not.toMatch(/\\ud[89a-f]/i);
  });
});
