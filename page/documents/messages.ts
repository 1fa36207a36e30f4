// Every sentence the document actions show.
import type { ResultatOperation } from '../hote/sorties';
import { libelleOrientation, motOrientation } from './preferences/orientation';
import type { Orientation, TypeDocument } from './types';

export const MESSAGE_ECHEC_EXPORT_PDF = "Échec de l'export PDF.";
export const MESSAGE_IMPRESSION_IMPOSSIBLE = 'Impression impossible.';

function texteErreur(erreur: unknown): string {
  if (erreur instanceof Error) return erreur.message;
  return String(erreur);
}

/** After a save from a module screen. */
export function messageExportModule(resultat: Partial<ResultatOperation>, orientation: Orientation | undefined): string {
  const label = libelleOrientation(orientation);
  if (resultat.message) return `${resultat.message} (${label})`;
  return resultat.ok ? `Export PDF terminé (${label}).` : MESSAGE_ECHEC_EXPORT_PDF;
}

export function messageErreurExport(erreur: unknown): string {
  return `Erreur export PDF : ${texteErreur(erreur)}`;
}

/** After a print from a module screen. */
export function messageImpressionModule(resultat: Partial<ResultatOperation>, orientation: Orientation | undefined): string {
  const label = libelleOrientation(orientation);
  if (resultat.message) return `${resultat.message} (${label})`;
  return resultat.ok ? `Impression prête (${label}).` : MESSAGE_IMPRESSION_IMPOSSIBLE;
}

export function messageErreurImpression(erreur: unknown): string {
  return `Erreur impression : ${texteErreur(erreur)}`;
}

/** Reports of the dashboard, journal and team screens: the action's own message, else these. */
export const MESSAGE_RAPPORT_IMPRESSION = 'Impression prête.';
export const MESSAGE_RAPPORT_ENREGISTRE = 'PDF enregistré.';
export const MESSAGE_RAPPORT_OUVERT = 'PDF ouvert.';

export function messageRapport(resultat: Partial<ResultatOperation>, repli: string): string {
  return resultat.message ? resultat.message : repli;
}

/** Viewer status lines. */
export function statutPreparationImpression(orientation: Orientation | undefined): string {
  return `Préparation de l'impression A4 ${motOrientation(orientation)}…`;
}
export function statutEnregistrementPdf(orientation: Orientation | undefined): string {
  return `Enregistrement du PDF A4 ${motOrientation(orientation)}…`;
}
export const STATUT_PARTAGE_PDF = 'Préparation du partage PDF…';
/** Added to a PDF status while the library is fetched for the first time in this session. */
export const STATUT_PREMIER_PDF = 'Premier PDF de la session : chargement du moteur PDF et des polices…';
export function avecChargementPdf(texte: string, moteurPret: boolean): string {
  return moteurPret ? texte : `${texte} ${STATUT_PREMIER_PDF}`;
}
export const MESSAGE_PARTAGE_IMPOSSIBLE = 'Partage PDF impossible.';
export const STATUT_RENDU_HOTE = 'Rendu interne du PDF officiel en cours…';

/** Settings screen, orientation block. */
const NOMS_REGLAGE: Readonly<Partial<Record<TypeDocument, string>>> = {
  fiche: 'des fiches individuelles',
  liste: 'des états récapitulatifs',
  vierge: 'des fiches vierges',
};

export function messageOrientationEnregistree(type: TypeDocument, orientation: Orientation): string {
  return `Orientation ${NOMS_REGLAGE[type] ?? 'des documents'} enregistrée : ${motOrientation(orientation)}.`;
}
export const MESSAGE_ORIENTATIONS_RETABLIES =
  'Orientations recommandées rétablies (Portrait pour fiches, Paysage pour états et fiches vierges).';
