// The five-question evaluation form: one radio group per question, one answer each.
import { enteteQuiz, legendeQuestion } from '../../formation/evaluation';
import type { QuestionEvaluation } from '../../formation/evaluation';
import type { QuizOuvert } from './useFormation';

interface Props {
  quiz: QuizOuvert;
  onRepondre(id: QuestionEvaluation['id'], option: number): void;
  onSujet(): void;
  onAnnuler(): void;
  onSoumettre(): void;
}

export function QuizFormation({ quiz, onRepondre, onSujet, onAnnuler, onSoumettre }: Props) {
  return (
    <form
      className="talvor-carte talvor-quiz"
      data-testid="quiz-formation"
      noValidate
      onSubmit={(e) => {
        e.preventDefault();
        onSoumettre();
      }}
    >
      <div className="talvor-quiz-entete">
        <h2>{enteteQuiz(quiz.module.nom)}</h2>
        <button type="button" className="talvor-btn" onClick={onSujet}>
          Sujet PDF / Imprimer
        </button>
      </div>
      {quiz.questions.map((q, k) => (
        <fieldset key={q.id} className="talvor-quiz-question" data-testid={`question-${q.id}`}>
          <legend>{legendeQuestion(k + 1, q.enonce)}</legend>
          {q.options.map((option, i) => (
            <label key={i} className="talvor-quiz-option">
              <input
                type="radio"
                name={`quiz-${quiz.module.id}-${q.id}`}
                value={i}
                checked={quiz.reponses[q.id] === i}
                onChange={() => onRepondre(q.id, i)}
              />
              <span>{option}</span>
            </label>
          ))}
        </fieldset>
      ))}
      <div className="talvor-actions">
        <button type="button" className="talvor-btn" onClick={onAnnuler}>
          Annuler
        </button>
        <button type="submit" className="talvor-btn talvor-btn-principal" data-testid="soumettre-quiz-formation">
          Corriger et noter (/20)
        </button>
      </div>
    </form>
  );
}
