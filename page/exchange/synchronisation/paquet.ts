// The synchronisation file: every record of the business modules (training records left out) and
// the device's deletion tombstones, as plain JSON.
import { prefixeFichiers } from '../../core/application';
import type { Fiche, Tombstone } from '../../core/store';

export const VERSION_FORMAT_PAQUET = 1;
export const TYPE_MEDIA_PAQUET = 'application/json';

export interface PaquetSync {
  version_format: number;
  /** Informative label of the exporting device; not read on import. */
  appareil_emetteur: string;
  genere_le: string;
  /** One member per module table, in module order. */
  tables: Record<string, Fiche[]>;
  tombstones: Tombstone[];
}

/** "sync-vxq-<milliseconds since 1970>.json" */
export function nomFichierPaquet(instantMs: number): string {
  return `sync-${prefixeFichiers()}-${Math.trunc(instantMs)}.json`;
}

/**
 * The package of `tables` (table name → records, in module order) and `tombstones`. Training
 * records never leave the device this way; example records do.
 */
export function construirePaquet(
  tables: ReadonlyArray<readonly [string, readonly Fiche[]]>,
  tombstones: readonly Tombstone[],
  appareil: string,
  genereLe: string,
): PaquetSync {
  const contenu: Record<string, Fiche[]> = {};
  for (const [table, fiches] of tables) contenu[table] = fiches.filter((f) => f.est_formation !== true);
  return {
    version_format: VERSION_FORMAT_PAQUET,
    appareil_emetteur: appareil,
    genere_le: genereLe,
    tables: contenu,
    tombstones: [...tombstones],
  };
}

export function serialiserPaquet(paquet: PaquetSync): string {
  return JSON.stringify(paquet, null, 2);
}
