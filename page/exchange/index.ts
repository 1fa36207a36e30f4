// Files that carry the group's data out of the page and back: encrypted backups and CSV.
export * from './sauvegarde';
export * from './csv';
export { operationExclusive, type OperationExclusive } from './exclusif';
export type { FichierAEnregistrer } from './fichier';
export { octetsVersBase64, texteVersBase64 } from '../core/base64';
