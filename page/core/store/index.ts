// The record store: saves, deletes, tombstones, examples and restore.
export { enregistrerFiche, lireFiches, type OptionsEnregistrement } from './enregistrement';
export { MESSAGE_CREATION_EXISTANTE } from './lotEnregistrement';
export { supprimerFiches, appliquerTombstones } from './suppression';
export { lireTombstones, fusionnerTombstones, trierTombstones, suppressionPrevaut, CLE_TOMBSTONES, FENETRE_TOMBSTONES } from './tombstones';
export { ecrireFichesRecues, type FicheRecue, type ResultatReception } from './reception';
export { genererExemples, effacerExemples } from './exemples';
export { restaurerTables, type ResultatRestauration } from './restauration';
export type { ChoixConflit, ConflitSync, SourceConflit } from './conflit';
export { champsEnveloppe, cleTombstone, type Enveloppe, type Fiche, type Tombstone } from './fiche';
export { DonneesRefusees, defautValeurs } from './validation';
export {
  AVANCE_MAX_MS,
  VERSION_MAX,
  dateDansLeFutur,
  defautBornesMutation,
  ficheHorsLimites,
  tombstoneHorsLimites,
  versionHorsLimites,
} from './bornesEchange';
