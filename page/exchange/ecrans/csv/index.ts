export { ACTIONS_SELECTION_CSV, ExportCsv, ExportCsvSelection, ImportCsv, OUTILS_LISTE_CSV } from './OutilsCsv';
