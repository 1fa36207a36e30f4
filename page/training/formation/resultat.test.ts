import { describe, expect, it } from 'vitest';
import {
  badgeFormation,
  diplomeAcquis,
  ligneCarteModule,
  ligneProgression,
  resultatApresEvaluation,
  resultatsDeLApprenant,
  type ResultatFormation,
} from './resultat';

const T = 1_764_583_203_978; // ends in 3978
const evaluation = (note: number, aujourdhui = '01/12/2026', maintenantMs = T) => ({ apprenant: 'Awa Mbemba', moduleId: 'module1', note, aujourdhui, maintenantMs });

/** Successive marks, each on its own day and clock, from no result. */
function parcours(...notes: number[]): ResultatFormation | undefined {
  return notes.reduce<ResultatFormation | undefined>(
    (r, note, i) => resultatApresEvaluation(r, evaluation(note, `0${i + 1}/12/2026`, T + i * 1111)),
    undefined,
  );
}

describe('résultat après une évaluation', () => {
  it.each<[string, number[], Partial<ResultatFormation>]>([
    ['réussite du premier coup', [16], { etat: 'reussi', note: 16, date_reussite: '01/12/2026', date_delivrance: '01/12/2026', reference: 'CERT-VXQ-MODULE1-3978' }],
    ['échec', [12], { etat: 'en_cours', note: 12, reference: 'CERT-VXQ-MODULE1-3978' }],
    ['échec puis réussite : la référence du premier essai', [12, 16], { etat: 'reussi', note: 16, date_reussite: '02/12/2026', reference: 'CERT-VXQ-MODULE1-3978' }],
    ['20 puis 8 : tout est gardé', [20, 8], { etat: 'reussi', note: 20, date_reussite: '01/12/2026', date_delivrance: '01/12/2026', reference: 'CERT-VXQ-MODULE1-3978' }],
    ['16 puis 20 : meilleure note, jours du premier succès', [16, 20], { etat: 'reussi', note: 20, date_reussite: '01/12/2026', reference: 'CERT-VXQ-MODULE1-3978' }],
    ['8 puis 12 : meilleure note, toujours à reprendre', [8, 12], { etat: 'en_cours', note: 12 }],
  ])('%s', (_cas, notes, attendu) => {
    const r = parcours(...notes);
    expect(r).toMatchObject({ id: 'Awa Mbemba::module1', apprenant_id: 'Awa Mbemba', module_id: 'module1', ...attendu });
    if (attendu.etat === 'en_cours') expect(r).not.toHaveProperty('date_reussite');
  });

  it('badges', () => {
    expect([badgeFormation(undefined), badgeFormation(parcours(12)), badgeFormation(parcours(14)), badgeFormation(parcours(20, 0))]).toEqual([
      'À commencer',
      'À reprendre',
      'Réussi',
      'Réussi',
    ]);
  });
});

describe('chargement des résultats', () => {
  const lignes = [
    { apprenant_id: 'Awa Mbemba', module_id: 'module1', note: 16, reference: 'CERT-VXQ-MODULE1-0001', date_reussite: '01/12/2026' },
    { apprenant_id: 'Awa Mbemba', module_id: 'module2', note: '16' },
    { apprenant_id: 'Awa Mbemba', module_id: 3, note: 20 },
    { apprenant_id: 'Jean Okemba', module_id: 'module3', note: 20 },
    { apprenant_id: 'Awa Mbemba', module_id: 'module4', note: 12, reference: 'CERT-VXQ-MODULE4-0002' },
  ];

  it('ne garde que l’apprenant, les modules en texte et les notes numériques', () => {
    const r = resultatsDeLApprenant(lignes, 'Awa Mbemba');
    expect([...r.keys()]).toEqual(['module1', 'module4']);
    expect(r.get('module1')).toMatchObject({ etat: 'reussi', date_reussite: '01/12/2026', reference: 'CERT-VXQ-MODULE1-0001' });
    expect(resultatsDeLApprenant(lignes, 'Jean Okemba').get('module3')?.note).toBe(20);
  });

  it('progression, carte de module et diplôme', () => {
    const ids = ['module1', 'module2', 'module3', 'module4', 'module5'];
    const r = resultatsDeLApprenant(lignes, 'Awa Mbemba');
    expect(ligneProgression('Awa Mbemba', 1, 5)).toBe('Apprenant : Awa Mbemba · Progression : 1 module(s) réussi(s) sur 5 (seuil de réussite : 14/20).');
    expect(ligneCarteModule('Réunion de prière', 3, r.get('module1'))).toBe(
      "Exercice guidé sur « Réunion de prière » · Fiches d'entraînement créées : 3 · Note : 16/20",
    );
    expect(ligneCarteModule('Sujet', 0, undefined)).toBe("Exercice guidé sur « Sujet » · Fiches d'entraînement créées : 0 · Note : À évaluer");
    expect(diplomeAcquis(r, ids)).toBe(false);
    const tous = resultatsDeLApprenant(ids.map((module_id) => ({ apprenant_id: 'A', module_id, note: 14 })), 'A');
    expect(diplomeAcquis(tous, ids)).toBe(true);
    expect(diplomeAcquis(tous, [])).toBe(false);
  });
});
