// CSV export and import of module records.
export { fichierCsv, nomFichierCsv, texteCellule, texteCsv, TYPE_MEDIA_CSV } from './ecriture';
export { preparerFichierCsv } from './export';
export {
  enregistrementLocal,
  importerCsv,
  lireImportCsv,
  lireImportCsvHorsPage,
  type LectureCsv,
  type OptionsImportCsv,
  type ResultatImportCsv,
} from './import';
export { citerValeur, neutraliserFormule, retablirFormule } from './dialecte';
export {
  MESSAGE_CSV_ILLISIBLE,
  MESSAGE_CSV_VIDE,
  MESSAGE_EXPORT_CSV_ANNULE,
  MESSAGE_IMPORT_LECTEUR,
  messageExportCsv,
} from './messages';
