// What the shell places in the screens: the module screen's document tools, the report viewer and
// the orientation selector.
export { EMPLACEMENTS_DOCUMENTS } from './module/outils';
export { FournisseurDocumentsModule } from './module/FournisseurDocumentsModule';
export { SelecteurOrientation } from './composants/SelecteurOrientation';
export { VisualiseurA4, type ProprietesVisualiseur } from './visualiseur/VisualiseurA4';
export { VisualiseurRapport, imprimerRapport } from './composants/VisualiseurRapport';
export { APERCUS_FORMATION } from './composants/apercusFormation';
