// Documents: layout preferences, A4 geometry, module document builders, PDF and print page.
// Nothing here imports a screen; the PDF library is reached only through chargerMoteurPdf.
export type {
  AlignementCellule,
  AlignementH,
  AlignementPartiel,
  AlignementV,
  Densite,
  OptionsDocument,
  Orientation,
  PaireFiche,
  SectionDocument,
  TypeDocument,
} from './types';
export * from './preferences/orientation';
export * from './preferences/alignement';
export * from './geometrie';
export * from './textes';
export * from './alignementDocument';
export * from './messages';
export * from './nomsFichiers';
export { documentFiche, montantDuDocument, LONGUEUR_MAX_BOITE, type ParametresFiche } from './constructeurs/documentFiche';
export { documentListe, colonnesListe, type ParametresListe } from './constructeurs/documentListe';
export { documentVierge, titreVierge, SOUS_TITRE_VIERGE, type ParametresVierge } from './constructeurs/documentVierge';
export {
  documentModule,
  titreFiche,
  titreListe,
  titreSelection,
  type ContexteDocumentModule,
  type DemandeDocumentModule,
} from './constructeurs/documentModule';
export { definitionPdf, POLICE_PAR_DEFAUT, type ReglagesDefinition } from './pdf/definition';
export { produirePdfBase64, type PdfProduit, type ReglagesProduction } from './pdf/production';
export { chargerMoteurPdf } from './pdf/chargement';
export type { MoteurPdf } from './pdf/moteur';
export { structurePourPdf, convertirParCanevas, type ConvertisseurPng } from './pdf/images';
export { nombrePagesPdf } from './pdf/pages';
export { pageImpression, type ReglagesImpression } from './impression/pageImpression';
export { echapperHtml } from './impression/echappement';
export { preparerImpression, type ImpressionPreparee } from './preparation';
export * from './preferences/textes';
export { APPAREIL_EQUIPE_WIFI, documentSynthese, indicateursSynthese, type DonneesModuleSynthese, type ParametresSynthese } from './rapports/synthese';
export { documentJournal, type ParametresJournal } from './rapports/journal';
export { documentEquipe, type ParametresEquipe } from './rapports/equipe';
export { definitionTitrePdf, largeurUtileTitre, type ReglagesTitre } from './titres/definitionTitre';
export { pageImpressionTitre } from './titres/pageTitre';
export { enregistrerTitrePdf, imprimerTitre, produireTitrePdf, type ResultatTitreImpression, type ResultatTitrePdf } from './titres/sortiesTitre';
