// The five-question evaluation of a module, built from the module's own definition, and its marking.
import type { DefinitionModule } from '../../core/catalogue';

/** Mark out of 20 from which a module is passed. */
export const SEUIL_REUSSITE = 14;
export const POINTS_PAR_QUESTION = 4;
export const NOMBRE_QUESTIONS = 5;

export interface QuestionEvaluation {
  id: 'q1' | 'q2' | 'q3' | 'q4' | 'q5';
  enonce: string;
  options: readonly [string, string, string];
  /** Index of the correct option, from 0. */
  bonneIndex: 0 | 1 | 2;
  explication: string;
}

type ModuleEvalue = Pick<DefinitionModule, 'nom' | 'objetCentral' | 'champs' | 'documents'>;

/** The label asked in question 2: the first mandatory field, else the first field, else "Référence". */
export function libelleChampEvalue(m: ModuleEvalue): string {
  return (m.champs.find((c) => c.obligatoire) ?? m.champs[0])?.libelle ?? 'Référence';
}

/** The document asked in question 3: the module's first document, else a generic A4 name. */
export const documentEvalue = (m: ModuleEvalue): string => m.documents[0]?.nom ?? `Document ${m.nom} A4`;

export function questionsEvaluation(m: ModuleEvalue): QuestionEvaluation[] {
  const champ = libelleChampEvalue(m);
  const document = documentEvalue(m);
  return [
    {
      id: 'q1',
      enonce: `Quel objet métier principal gère le module « ${m.nom} » ?`,
      options: [m.objetCentral, 'Un compte cloud distant', "Un réglage d'imprimante système"],
      bonneIndex: 0,
      explication: `Le module « ${m.nom} » est dédié à la gestion complète de « ${m.objetCentral} » sur votre appareil.`,
    },
    {
      id: 'q2',
      enonce: `Lequel de ces champs appartient au formulaire du module « ${m.nom} » ?`,
      options: ['Clé API distante', champ, 'Mot de passe serveur'],
      bonneIndex: 1,
      explication: `Le champ « ${champ} » fait partie des informations métier saisies dans ce module.`,
    },
    {
      id: 'q3',
      enonce: "Quel document officiel ce module permet-il d'éditer ?",
      options: ['Aucun document', document, 'Une page web externe'],
      bonneIndex: 1,
      explication: `Chaque fiche ou liste permet d'éditer, d'imprimer et d'enregistrer en PDF A4 « ${document} ».`,
    },
    {
      id: 'q4',
      enonce: 'Où sont enregistrées vos données saisies en mode formation ?',
      options: [
        "Dans un espace d'entraînement isolé qui ne modifie jamais les données réelles",
        "Elles remplacent définitivement les données réelles de l'entreprise",
        'Sur un serveur externe sur Internet',
      ],
      bonneIndex: 0,
      explication: "Le mode formation isole strictement vos essais afin de ne jamais mélanger l'entraînement et vos vraies opérations.",
    },
    {
      id: 'q5',
      enonce: 'Comment utiliser l\'application sur le terrain en cas de coupure de courant ou de saisie papier ?',
      options: [
        'Attendre une connexion Internet obligatoire',
        "Imprimer une Fiche vierge depuis la liste puis reporter sans doublon dans l'application",
        'Supprimer la base locale avant chaque saisie',
      ],
      bonneIndex: 1,
      explication: 'La Fiche vierge papier permet de noter les opérations sur le terrain puis de les reporter proprement sans doublon.',
    },
  ];
}

export const MESSAGE_REPONSES_INCOMPLETES = 'Répondez à l\'ensemble des 5 questions avant de valider votre évaluation.';

/** The ticked option per question id; a question without an entry is unanswered. */
export type ReponsesEvaluation = Readonly<Partial<Record<QuestionEvaluation['id'], number>>>;

export type Notation = { complet: false; message: string } | { complet: true; score: number; note: number };

export function noterEvaluation(questions: readonly QuestionEvaluation[], reponses: ReponsesEvaluation): Notation {
  const repondues = questions.filter((q) => {
    const r = reponses[q.id];
    return Number.isInteger(r) && r !== undefined && r >= 0 && r < q.options.length;
  });
  if (questions.length < NOMBRE_QUESTIONS || repondues.length < questions.length) {
    return { complet: false, message: MESSAGE_REPONSES_INCOMPLETES };
  }
  const score = questions.filter((q) => reponses[q.id] === q.bonneIndex).length;
  return { complet: true, score, note: score * POINTS_PAR_QUESTION };
}

export const estReussi = (note: number): boolean => note >= SEUIL_REUSSITE;

/** Banner after an evaluation: it speaks of this attempt, whatever the best mark kept. */
export function messageEvaluation(nomModule: string, note: number, score: number): string {
  return estReussi(note)
    ? `Évaluation réussie pour « ${nomModule} » : ${note}/20 (${score}/5 bonnes réponses). Certificat et corrigé officiels débloqués !`
    : `Note obtenue : ${note}/20 (${score}/5). Le seuil requis est de 14/20 — relisez le sujet ou le guide et réessayez.`;
}

/** Heading of the quiz form. */
export const enteteQuiz = (nomModule: string): string => `Évaluation vérifiée — ${nomModule} (notée sur 20)`;

/** Legend of question k (from 1). */
export const legendeQuestion = (k: number, enonce: string): string => `Question ${k}/5 — ${enonce}`;
