import { beforeEach, describe, expect, it } from 'vitest';
import { catalogueModules } from '../../core/catalogue';
import { db } from '../../core/db';
import { viderBase } from '../../essais/base';
import { sauvegarderCopiePreventive } from '../miseAJour/copiePreventive';
import { resultatApresEvaluation } from './resultat';
import { compterFichesFormation, enregistrerResultat, lireResultats } from './stockageResultats';

const lireMeta = async (cle: string): Promise<unknown> => (await db.meta.get(cle))?.valeur;
const [m1, m2] = catalogueModules;

beforeEach(viderBase);

describe('résultats de formation dans la base', () => {
  it('un résultat par apprenant et module, remplacé à chaque évaluation', async () => {
    const e = { moduleId: 'module1', aujourdhui: '01/12/2026', maintenantMs: 1234 };
    const premier = resultatApresEvaluation(undefined, { ...e, apprenant: 'Awa', note: 12 });
    await enregistrerResultat(premier);
    await enregistrerResultat(resultatApresEvaluation(premier, { ...e, apprenant: 'Awa', note: 16 }));
    await enregistrerResultat(resultatApresEvaluation(undefined, { ...e, apprenant: 'Jean', note: 8 }));
    expect(await db.formation.count()).toBe(2);
    expect((await lireResultats('Awa')).get('module1')).toMatchObject({ note: 16, etat: 'reussi', reference: 'CERT-VXQ-MODULE1-1234' });
    expect((await lireResultats('Jean')).get('module1')?.note).toBe(8);
    expect((await lireResultats('Inconnu')).size).toBe(0);
  });

  it('ne compte que les fiches d’entraînement', async () => {
    await db.tableModule(m1.table).bulkPut([
      { id: 'a', est_formation: true },
      { id: 'b', est_formation: false },
      { id: 'c', est_formation: true },
    ] as never[]);
    const n = await compterFichesFormation([m1, m2]);
    expect([n.get('module1'), n.get('module2')]).toEqual([2, 0]);
  });
});

describe('copie de sécurité avant mise à jour', () => {
  it('toutes les tables, fiches d’entraînement comprises, remplacée à chaque tentative', async () => {
    await db.tableModule(m1.table).bulkPut([{ id: 'a', est_formation: true }, { id: 'b' }] as never[]);
    await db.tableModule(m2.table).put({ id: 'c' } as never);
    expect(await sauvegarderCopiePreventive()).toBe(3);
    await db.tableModule(m2.table).put({ id: 'd' } as never);
    expect(await sauvegarderCopiePreventive()).toBe(4);
    const copie = await lireMeta('sauvegarde_preventive_avant_maj');
    expect(copie).toMatchObject({ version_avant_maj: '2.1.0', identifiant_paquet: 'com.talvor.velisa', total_fiches: 4, structure: null, comptes_nb: 0 });
    expect(Object.keys((copie as { tables: object }).tables)).toEqual(catalogueModules.map((m) => m.table));
  });
});
