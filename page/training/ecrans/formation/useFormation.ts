// The training screen's state: the learner's results and training-record counts (reloaded when the
// screen opens or the learner changes), the open quiz and its answers, the banner, the open document.
import { useCallback, useEffect, useRef, useState } from 'react';
import type { DefinitionModule } from '../../../core/catalogue';
import { dateDuJour } from '../../../core/dates';
import { messageEvaluation, noterEvaluation, questionsEvaluation, type ReponsesEvaluation, type QuestionEvaluation } from '../../formation/evaluation';
import { resultatApresEvaluation, type ResultatFormation } from '../../formation/resultat';
import { compterFichesFormation, enregistrerResultat, lireResultats } from '../../formation/stockageResultats';

export interface QuizOuvert {
  module: DefinitionModule;
  questions: QuestionEvaluation[];
  reponses: ReponsesEvaluation;
}

export interface Horloge {
  aujourdhui(): string;
  maintenantMs(): number;
}

export const HORLOGE_SYSTEME: Horloge = { aujourdhui: () => dateDuJour(), maintenantMs: () => Date.now() };

export function useFormation(modules: readonly DefinitionModule[], apprenant: string, horloge: Horloge = HORLOGE_SYSTEME) {
  const [resultats, setResultats] = useState<ReadonlyMap<string, ResultatFormation>>(new Map());
  const [fiches, setFiches] = useState<ReadonlyMap<string, number>>(new Map());
  const [banniere, setBanniere] = useState('');
  const [quiz, setQuiz] = useState<QuizOuvert | null>(null);
  const [charge, setCharge] = useState(false);
  const notation = useRef(false);

  useEffect(() => {
    let actif = true;
    setCharge(false);
    void (async () => {
      try {
        const [r, f] = await Promise.all([lireResultats(apprenant), compterFichesFormation(modules)]);
        if (!actif) return;
        setResultats(r);
        setFiches(f);
      } catch {
        if (actif) setBanniere('Lecture des résultats de formation impossible.');
      } finally {
        if (actif) setCharge(true);
      }
    })();
    return () => {
      actif = false;
    };
  }, [apprenant, modules]);

  const ouvrirQuiz = useCallback((module: DefinitionModule) => {
    setBanniere('');
    setQuiz({ module, questions: questionsEvaluation(module), reponses: {} });
  }, []);

  const fermerQuiz = useCallback(() => setQuiz(null), []);

  const repondre = useCallback((id: QuestionEvaluation['id'], option: number) => {
    setQuiz((q) => (q ? { ...q, reponses: { ...q.reponses, [id]: option } } : q));
  }, []);

  const soumettre = useCallback(async () => {
    if (!quiz || notation.current) return;
    const n = noterEvaluation(quiz.questions, quiz.reponses);
    if (!n.complet) {
      setBanniere(n.message);
      return;
    }
    notation.current = true;
    try {
      const id = quiz.module.id;
      const r = resultatApresEvaluation(resultats.get(id), {
        apprenant,
        moduleId: id,
        note: n.note,
        aujourdhui: horloge.aujourdhui(),
        maintenantMs: horloge.maintenantMs(),
      });
      await enregistrerResultat(r);
      setResultats((avant) => new Map(avant).set(id, r));
      setBanniere(messageEvaluation(quiz.module.nom, n.note, n.score));
      setQuiz(null);
    } catch {
      setBanniere("Enregistrement de la note impossible : l'évaluation reste ouverte, réessayez.");
    } finally {
      notation.current = false;
    }
  }, [quiz, resultats, apprenant, horloge]);

  return { resultats, fiches, banniere, setBanniere, quiz, charge, ouvrirQuiz, fermerQuiz, repondre, soumettre };
}
