import { describe, expect, it } from 'vitest';
import { catalogueModules, moduleReunions } from '../../core/catalogue';
import { enteteQuiz, legendeQuestion, libelleChampEvalue, messageEvaluation, noterEvaluation, questionsEvaluation, type ReponsesEvaluation } from './evaluation';

describe('questions de l’évaluation', () => {
  it.each([
    ['module1', "Réunions hebdomadaires & Louange", 'Réunion de prière', 'Réf. réunion', 'Feuille de conduite de réunion et louange A4'],
    ['module2', "Cahier d'intercession & Témoignages", "Sujet d'intercession", 'N° intention', 'Cahier confidentiel des sujets d\'intercession A4'],
    ['module3', 'Membres, Intercesseurs & Ministères', 'Membre du groupe', 'Matricule', 'Registre officiel des membres et serviteurs A4'],
    ['module4', 'Enseignements bibliques & Retraites', 'Enseignement biblique', 'Réf. étude', "Support d'enseignement biblique à distribuer A4"],
    ['module5', 'Offrandes, Solidarité & Caisse', 'Mouvement de caisse', 'N° reçu / pièce', "Reçu d'offrande et état financier du groupe A4"],
  ])('%s « %s » : %s, %s, %s', (id, nom, objet, champ, document) => {
    const m = catalogueModules.find((x) => x.id === id);
    if (!m) throw new Error(id);
    expect(m.nom).toBe(nom);
    const q = questionsEvaluation(m);
    expect(q.map((x) => x.id)).toEqual(['q1', 'q2', 'q3', 'q4', 'q5']);
    expect(q.map((x) => x.options[x.bonneIndex])).toEqual([
      objet,
      champ,
      document,
      "Dans un espace d'entraînement isolé qui ne modifie jamais les données réelles",
      "Imprimer une Fiche vierge depuis la liste puis reporter sans doublon dans l'application",
    ]);
    expect(q[0].enonce).toBe(`Quel objet métier principal gère le module « ${nom} » ?`);
    expect(q[1].explication).toBe(`Le champ « ${champ} » fait partie des informations métier saisies dans ce module.`);
    expect(q[2].explication).toBe(`Chaque fiche ou liste permet d'éditer, d'imprimer et d'enregistrer en PDF A4 « ${document} ».`);
  });

  it.each([
    ['premier champ obligatoire', [{ cle: 'a', libelle: 'A', type: 'texte' }, { cle: 'b', libelle: 'B', type: 'texte', obligatoire: true }], 'B'],
    ['sinon le premier champ', [{ cle: 'a', libelle: 'A', type: 'texte' }], 'A'],
    ['sinon « Référence »', [], 'Référence'],
  ] as const)('champ de la question 2 : %s', (_cas, champs, libelle) => {
    expect(libelleChampEvalue({ ...moduleReunions, champs })).toBe(libelle);
  });

  it('sans document, la question 3 nomme « Document <module> A4 »', () => {
    const q = questionsEvaluation({ ...moduleReunions, documents: [] });
    expect(q[2].options[1]).toBe('Document Réunions hebdomadaires & Louange A4');
  });
});

describe('notation', () => {
  const questions = questionsEvaluation(moduleReunions);
  const justes = (n: number): ReponsesEvaluation =>
    Object.fromEntries(questions.map((q, i) => [q.id, i < n ? q.bonneIndex : (q.bonneIndex + 1) % 3]));

  it.each([
    [5, 20, "Évaluation réussie pour « Réunions hebdomadaires & Louange » : 20/20 (5/5 bonnes réponses). Certificat et corrigé officiels débloqués !"],
    [4, 16, 'Évaluation réussie pour « Réunions hebdomadaires & Louange » : 16/20 (4/5 bonnes réponses). Certificat et corrigé officiels débloqués !'],
    [3, 12, 'Note obtenue : 12/20 (3/5). Le seuil requis est de 14/20 — relisez le sujet ou le guide et réessayez.'],
    [0, 0, 'Note obtenue : 0/20 (0/5). Le seuil requis est de 14/20 — relisez le sujet ou le guide et réessayez.'],
  ])('%i bonne(s) réponse(s) → %i/20', (n, note, message) => {
    expect(noterEvaluation(questions, justes(n))).toEqual({ complet: true, score: n, note });
    expect(messageEvaluation(moduleReunions.nom, note, n)).toBe(message);
  });

  it.each<[string, ReponsesEvaluation]>([
    ['aucune réponse', {}],
    ['quatre réponses', { q1: 0, q2: 1, q3: 1, q4: 0 }],
    ['une réponse hors des options', { q1: 0, q2: 1, q3: 1, q4: 0, q5: 3 }],
    ['une réponse non entière', { q1: 0, q2: 1, q3: 1, q4: 0, q5: 0.5 }],
  ])('%s : rien n’est noté', (_cas, reponses) => {
    expect(noterEvaluation(questions, reponses)).toEqual({
      complet: false,
      message: "Répondez à l'ensemble des 5 questions avant de valider votre évaluation.",
    });
  });
});

describe('formulaire de l’évaluation', () => {
  it('titre et légendes', () => {
    expect(enteteQuiz('Offrandes, Solidarité & Caisse')).toBe('Évaluation vérifiée — Offrandes, Solidarité & Caisse (notée sur 20)');
    expect(legendeQuestion(4, 'Où ?')).toBe('Question 4/5 — Où ?');
  });
});
