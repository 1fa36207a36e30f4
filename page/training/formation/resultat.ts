// One training result per learner and module, kept in the store's "formation" table: the best mark,
// the days of the pass and of the certificate, and the certificate reference fixed at the first evaluation.
import { AppDescriptor } from '../../core/application';
import { estReussi } from './evaluation';

export type EtatFormation = 'reussi' | 'en_cours';

export interface ResultatFormation {
  /** "<learner>::<module id>" */
  id: string;
  apprenant_id: string;
  module_id: string;
  etat: EtatFormation;
  note: number;
  date_reussite?: string;
  date_delivrance?: string;
  reference: string;
}

export const idResultat = (apprenant: string, moduleId: string): string => `${apprenant}::${moduleId}`;

/** The last four digits of the millisecond clock, which number certificates and diplomas. */
export const quatreChiffres = (maintenantMs: number): string => String(Math.trunc(Math.abs(maintenantMs))).padStart(4, '0').slice(-4);

const code = (): string => AppDescriptor.codeProduit;

export const referenceCertificat = (moduleId: string, maintenantMs: number): string =>
  `CERT-${code()}-${moduleId.toUpperCase()}-${quatreChiffres(maintenantMs)}`;

/** Reference printed when a certificate is opened without any stored one. */
export const referenceCertificatSansResultat = (moduleId: string): string => `CERT-${code()}-${moduleId.toUpperCase()}`;

export const referenceDiplome = (maintenantMs: number): string => `DIPL-${code()}-${quatreChiffres(maintenantMs)}`;

const texteOuRien = (v: unknown): string | undefined => (typeof v === 'string' && v !== '' ? v : undefined);

/**
 * The learner's results by module, from the rows of the "formation" table: other learners' rows,
 * rows without a text module id and rows whose mark is not a number are left out.
 */
export function resultatsDeLApprenant(lignes: readonly Readonly<Record<string, unknown>>[], apprenant: string): Map<string, ResultatFormation> {
  const parModule = new Map<string, ResultatFormation>();
  for (const l of lignes) {
    if (l.apprenant_id !== apprenant || typeof l.module_id !== 'string') continue;
    if (typeof l.note !== 'number' || !Number.isFinite(l.note)) continue;
    parModule.set(l.module_id, {
      id: idResultat(apprenant, l.module_id),
      apprenant_id: apprenant,
      module_id: l.module_id,
      etat: estReussi(l.note) ? 'reussi' : 'en_cours',
      note: l.note,
      date_reussite: texteOuRien(l.date_reussite),
      date_delivrance: texteOuRien(l.date_delivrance),
      reference: texteOuRien(l.reference) ?? '',
    });
  }
  return parModule;
}

export interface Evaluation {
  apprenant: string;
  moduleId: string;
  /** This attempt's mark out of 20. */
  note: number;
  /** JJ/MM/AAAA */
  aujourdhui: string;
  maintenantMs: number;
}

/** The record to write after an evaluation. A passed module stays passed with its mark, days and reference. */
export function resultatApresEvaluation(precedent: ResultatFormation | undefined, e: Evaluation): ResultatFormation {
  const meilleure = Math.max(precedent?.note ?? 0, e.note);
  const reussi = estReussi(meilleure);
  const resultat: ResultatFormation = {
    id: idResultat(e.apprenant, e.moduleId),
    apprenant_id: e.apprenant,
    module_id: e.moduleId,
    etat: reussi ? 'reussi' : 'en_cours',
    note: meilleure,
    reference: precedent?.reference || referenceCertificat(e.moduleId, e.maintenantMs),
  };
  const dateReussite = precedent?.date_reussite ?? (reussi ? e.aujourdhui : undefined);
  const dateDelivrance = precedent?.date_delivrance ?? (reussi ? e.aujourdhui : undefined);
  if (dateReussite) resultat.date_reussite = dateReussite;
  if (dateDelivrance) resultat.date_delivrance = dateDelivrance;
  return resultat;
}

export type BadgeFormation = 'À commencer' | 'Réussi' | 'À reprendre';

export const badgeFormation = (r: ResultatFormation | undefined): BadgeFormation =>
  !r ? 'À commencer' : estReussi(r.note) ? 'Réussi' : 'À reprendre';

export const nombreReussis = (resultats: ReadonlyMap<string, ResultatFormation>, moduleIds: readonly string[]): number =>
  moduleIds.filter((id) => {
    const r = resultats.get(id);
    return r !== undefined && estReussi(r.note);
  }).length;

/** The diploma is open once every module (at least one) is passed. */
export const diplomeAcquis = (resultats: ReadonlyMap<string, ResultatFormation>, moduleIds: readonly string[]): boolean =>
  moduleIds.length > 0 && nombreReussis(resultats, moduleIds) === moduleIds.length;

export const ligneProgression = (apprenant: string, reussis: number, total: number): string =>
  `Apprenant : ${apprenant} · Progression : ${reussis} module(s) réussi(s) sur ${total} (seuil de réussite : 14/20).`;

export const ligneCarteModule = (objetCentral: string, fichesFormation: number, r: ResultatFormation | undefined): string =>
  `Exercice guidé sur « ${objetCentral} » · Fiches d'entraînement créées : ${fichesFormation} · Note : ${r ? `${r.note}/20` : 'À évaluer'}`;

/** The diploma card shown once every module is passed. */
export const CARTE_DIPLOME = {
  titre: 'Diplôme officiel TALVOR de fin de formation acquis',
  texte: 'Tous les 5 modules ont atteint le seuil de 14/20.',
  bouton: 'Ouvrir le diplôme officiel TALVOR',
} as const;
