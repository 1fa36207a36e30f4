// A kept list patched record by record must equal the table read again whole, and searches over it
// must follow its changes.
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { BaseTalvor } from '../../core/db';
import type { Fiche } from '../../core/store/fiche';
import { FiltreIncremental, filtrerFiches } from '../logique/recherche';
import { ordonnerParModification } from '../logique/tri';
import { fichesDuMode, ListeGardee } from './listeGardee';

const TABLE = 'membres_groupe';

const fiche = (id: string, nom: string, modifie: string, autres: Record<string, unknown> = {}): Fiche =>
  ({
    id,
    op_uuid: `op-${id}`,
    version_enregistrement: 1,
    cree_le: '2026-01-01T00:00:00.000Z',
    modifie_le: modifie,
    est_exemple: false,
    est_formation: false,
    nom_complet: nom,
    ...autres,
  }) as Fiche;

const instant = (minute: number) => new Date(Date.UTC(2026, 0, 1, 0, minute)).toISOString();

describe('liste gardée', () => {
  let base: BaseTalvor;
  let liste: ListeGardee;
  const table = () => base.tableModule(TABLE);
  const relue = async () => ordonnerParModification(await table().toArray());
  const gardee = () => liste.etat().fiches ?? [];

  beforeEach(async () => {
    base = new BaseTalvor(`liste-gardee-${Math.random()}`);
    await base.open();
    await table().bulkPut([
      fiche('b', 'Bernadette Mabiala', instant(1)),
      fiche('a', 'Jean Bemba', instant(1)),
      fiche('c', 'Marthe Samba', instant(2)),
      fiche('d', 'Paul Bernardin', instant(3), { est_formation: true }),
    ]);
    liste = new ListeGardee(
      { lireTout: () => table().toArray(), lire: (ids) => table().bulkGet([...ids]), abonner: (s) => base.changements.abonner(s) },
      TABLE,
    );
    await liste.charger();
  });
  afterEach(async () => {
    await base.delete();
  });

  it('reste égale à la table relue après ajouts, modifications, suppressions et vidage', async () => {
    expect(gardee().map((f) => f.id)).toEqual(['d', 'c', 'a', 'b']);
    const etapes: (() => Promise<unknown>)[] = [
      () => table().put(fiche('e', 'Esther Ngoma', instant(2))),
      () => table().put(fiche('a', 'Jean Bemba fils', instant(5))),
      () => table().delete('c'),
      () => table().bulkPut([fiche('f', 'Ruth', instant(0)), fiche('g', 'Noémie', instant(9)), fiche('b', 'Bernadette M.', instant(2))]),
      () => base.transaction('rw', table(), async () => {
        await table().delete('e');
        await table().put(fiche('e', 'Esther revenue', instant(4)));
      }),
      () => table().clear(),
      () => table().put(fiche('h', 'Daniel', instant(1))),
    ];
    for (const etape of etapes) {
      await etape();
      await liste.aJour();
      expect(gardee().map((f) => f.id)).toEqual((await relue()).map((f) => f.id));
      expect(gardee()).toEqual(await relue());
    }
  });

  it('garde les objets des fiches inchangées, et une vue par mode partagée', async () => {
    const avant = gardee();
    await table().put(fiche('c', 'Marthe Samba', instant(7)));
    await liste.aJour();
    const apres = gardee();
    expect(apres).not.toBe(avant);
    for (const id of ['a', 'b', 'd']) expect(apres.find((f) => f.id === id)).toBe(avant.find((f) => f.id === id));
    expect(fichesDuMode(apres, false).map((f) => f.id)).toEqual(['c', 'a', 'b']);
    expect(fichesDuMode(apres, true).map((f) => f.id)).toEqual(['d']);
    expect(fichesDuMode(apres, false)).toBe(fichesDuMode(apres, false));
  });

  it('la recherche suit la frappe et les fiches modifiées pendant la recherche', async () => {
    const filtre = new FiltreIncremental<Fiche>();
    const attendu = (q: string) => filtrerFiches(fichesDuMode(gardee(), false), q, 'TOUS').map((f) => f.id);
    const voir = (q: string) => filtre.filtrer(fichesDuMode(gardee(), false), q, 'TOUS').map((f) => f.id);
    // The query grows, then shrinks.
    for (const [q, ids] of [
      ['b', ['c', 'a', 'b']],
      ['be', ['a', 'b']],
      ['bern', ['b']],
      ['berna', ['b']],
      ['be', ['a', 'b']],
      ['', ['c', 'a', 'b']],
    ] as const) {
      expect(voir(q)).toEqual(ids);
      expect(voir(q)).toEqual(attendu(q));
    }
    expect(voir('bern')).toEqual(['b']);
    // Edited mid-search: one record starts to match, the other stops.
    await table().put(fiche('c', 'Marthe Bernard', instant(8)));
    await table().put(fiche('b', 'Bernadette', instant(0)));
    await liste.aJour();
    expect(voir('bern')).toEqual(['c', 'b']);
    await table().put(fiche('b', 'Sœur Ruth', instant(9)));
    await liste.aJour();
    for (const q of ['bern', 'ber', 'soeur', 'sœur r', '']) expect(voir(q)).toEqual(attendu(q));
    expect(voir('bern')).toEqual(['c']);
  });
});
