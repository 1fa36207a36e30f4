// Synchronisation packages: export, import and the per-table merge.
export { preparerPaquetSync, type PaquetPret } from './export';
export { importerPaquetSync, type ResultatImportPaquet } from './import';
export { fusionnerTable, memeContenu, type ResultatFusionTable } from './fusion';
export { lirePaquet, type PaquetLu, type ResultatLecturePaquet } from './lecture';
export { construirePaquet, nomFichierPaquet, serialiserPaquet, TYPE_MEDIA_PAQUET, VERSION_FORMAT_PAQUET, type PaquetSync } from './paquet';
export {
  MESSAGE_PAQUET_INVALIDE,
  messageEchecImport,
  messageExportPaquet,
  messageImportPaquet,
  messagePaquetInvalide,
  type CompteursImport,
} from './messages';
