// The evaluation subject and its correction, as the content of an A4 document in the organisation's
// own layout (the screen adds the organisation identity and the orientation).
import { AppDescriptor, prefixeFichiers } from '../../core/application';
import type { DefinitionModule } from '../../core/catalogue';
import type { ContenuA4, SectionA4 } from '../../ui/documentsFormation';
import { legendeQuestion, questionsEvaluation, SEUIL_REUSSITE } from './evaluation';

export type NatureEvaluation = 'sujet' | 'corrige';

export type SectionEvaluation = SectionA4;

export interface ContenuEvaluation extends ContenuA4 {
  entetes: string[];
  lignes: string[][];
  sections: SectionEvaluation[];
  signable: false;
}

type ModuleDocument = Pick<DefinitionModule, 'id' | 'nom' | 'objetCentral' | 'champs' | 'documents'>;

export interface ParametresEvaluation {
  apprenant: string;
  /** The learner's stored mark, when there is one (the correction prints it). */
  noteEnregistree?: number;
  /** JJ/MM/AAAA */
  aujourdhui: string;
}

export function contenuEvaluation(nature: NatureEvaluation, m: ModuleDocument, p: ParametresEvaluation): ContenuEvaluation {
  const code = `${AppDescriptor.codeProduit}-${m.id.toUpperCase()}`;
  const corrige = nature === 'corrige';
  const consignes: SectionEvaluation = corrige
    ? {
        titre: 'Rappel pédagogique & barème (/20)',
        paragraphes: [
          `Apprenant : ${p.apprenant} · Module évalué : ${m.nom} (${m.objetCentral}).`,
          `Note validée : ${p.noteEnregistree ?? SEUIL_REUSSITE}/20 (seuil officiel : 14/20 — 4 points par bonne réponse).`,
        ],
        encadre: 'simple',
      }
    : {
        titre: 'Consignes de l\'évaluation (/20)',
        paragraphes: [
          `Apprenant : ${p.apprenant} · Module : ${m.nom} (${m.objetCentral}).`,
          'Cochez une seule réponse par question (5 questions × 4 points = 20 points, seuil de réussite : 14/20).',
        ],
        encadre: 'simple',
      };
  const questions = questionsEvaluation(m).map((q, k): SectionEvaluation => {
    const titre = legendeQuestion(k + 1, q.enonce);
    const points = q.options.map((o, i) => `${corrige && i === q.bonneIndex ? '[X]' : '[ ]'} ${o}`);
    if (!corrige) return { titre, paragraphes: [], points };
    return {
      titre,
      paragraphes: [`Bonne réponse : ${q.options[q.bonneIndex]}`, `Explication : ${q.explication}`],
      points,
      encadre: 'juridique',
    };
  });
  return {
    titre: corrige ? `Corrigé officiel d'évaluation — ${m.nom}` : `Sujet d'évaluation officielle — ${m.nom}`,
    sousTitre: 'TALVOR Velisa Pro · Formation hors ligne certifiante',
    reference: `${corrige ? 'CORR' : 'SUJ'}-${code}`,
    dateDocument: p.aujourdhui,
    entetes: [],
    lignes: [],
    sections: [consignes, ...questions],
    signable: false,
  };
}

/** "sujet-module1-vxq.pdf", "corrige-module1-vxq.pdf". */
export const nomFichierEvaluation = (nature: NatureEvaluation, moduleId: string): string => `${nature}-${moduleId}-${prefixeFichiers()}.pdf`;

export const MESSAGES_EVALUATION = {
  impression: 'Impression prête.',
  enregistre: 'Document PDF enregistré.',
  ouvert: 'Document PDF ouvert.',
} as const;
