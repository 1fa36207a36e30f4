// @vitest-environment jsdom
// A record made in training mode, through the real store, never reaches the real screens, counts,
// journal, synchronisation package or reports; a backup carries it with its training mark, so that a
// restore keeps it apart.
import { cleanup, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { moduleReunions } from '../../core/catalogue';
import { db } from '../../core/db';
import { enregistrerFiche, lireFiches } from '../../core/store';
import { restaurerTables } from '../../core/store/restauration';
import { STRUCTURE_DEFAUT } from '../../core/structure/structure';
import { documentSynthese } from '../../documents';
import { viderBase } from '../../essais/base';
import { lireContenuSauvegarde } from '../../exchange/sauvegarde';
import { preparerPaquetSync } from '../../exchange/synchronisation';
import { EcranModule } from '../../modules/EcranModule';
import { compterFichesFormation } from '../../training/formation/stockageResultats';
import { servicesLocaux } from '../servicesLocaux';

const table = moduleReunions.table;

beforeEach(async () => {
  window.scrollTo = () => undefined;
  localStorage.clear();
  await viderBase();
  await enregistrerFiche(table, { code_reunion: 'REU-REELLE', theme_rencontre: 'Réunion réelle' }, 'admin');
  await enregistrerFiche(table, { code_reunion: 'REU-ESSAI', theme_rencontre: 'Réunion d’entraînement' }, 'admin', true);
});
afterEach(cleanup);

describe('une fiche d’entraînement reste à part', () => {
  it('comptes du tableau de bord, fiches d’entraînement de la formation', async () => {
    expect((await servicesLocaux.compterParModule()).module1).toBe(1);
    expect((await compterFichesFormation([moduleReunions])).get('module1')).toBe(1);
  });

  it.each([
    [false, 'REU-REELLE', 'REU-ESSAI'],
    [true, 'REU-ESSAI', 'REU-REELLE'],
  ])('liste du module, mode formation %s : %s seulement', async (modeFormation, visible, absente) => {
    render(<EcranModule config={moduleReunions} utilisateur="admin" modeFormation={modeFormation} />);
    expect(await screen.findAllByText(visible)).not.toHaveLength(0);
    expect(screen.queryByText(absente)).toBeNull();
  });

  it('journal, paquet de synchronisation et rapport de synthèse', async () => {
    const journal = await db.journal.toArray();
    expect(journal.map((e) => e.details).join(' ')).not.toContain('REU-ESSAI');
    expect(journal).toHaveLength(1);
    const { paquet } = await preparerPaquetSync('Essai', new Date(2026, 11, 1));
    const lignes = (paquet as unknown as { tables: Record<string, { code_reunion: string }[]> }).tables[table];
    expect(lignes.map((f) => f.code_reunion)).toEqual(['REU-REELLE']);
    const synthese = documentSynthese({ modules: [{ module: moduleReunions, fiches: await lireFiches(table) }], structure: STRUCTURE_DEFAUT, version: '2.1.0' });
    expect(synthese.lignes[0][2]).toBe('1');
  });

  it('la sauvegarde la garde marquée, la restauration la laisse à part', async () => {
    const contenu = await lireContenuSauvegarde(new Date(2026, 11, 1));
    const sauvees = contenu[table] as { code_reunion: string; est_formation: boolean }[];
    expect(sauvees.map((f) => [f.code_reunion, f.est_formation]).sort()).toEqual([
      ['REU-ESSAI', true],
      ['REU-REELLE', false],
    ]);
    await viderBase();
    await restaurerTables(JSON.parse(JSON.stringify(contenu)), 'admin');
    expect((await servicesLocaux.compterParModule()).module1).toBe(1);
    expect((await compterFichesFormation([moduleReunions])).get('module1')).toBe(1);
  });
});
