// Preparing the synchronisation package of this device, ready for the host's file saving.
import { AppDescriptor } from '../../core/application';
import { tablesModules } from '../../core/catalogue';
import { lireFiches, lireTombstones } from '../../core/store';
import { executerHorsPage } from '../horsPage/travailleur';
import { construirePaquet, nomFichierPaquet, TYPE_MEDIA_PAQUET, type PaquetSync } from './paquet';

export interface PaquetPret {
  nomFichier: string;
  typeMedia: string;
  /** The JSON text, UTF-8 encoded, in Base64. */
  contenuBase64: string;
  paquet: PaquetSync;
  /** Tombstones carried, for the export message. */
  suppressions: number;
}

/** Reads every module table and the tombstone list and builds the file. `appareil` labels this installation. */
export async function preparerPaquetSync(appareil: string = AppDescriptor.nom, instant = new Date()): Promise<PaquetPret> {
  const tables = await Promise.all(tablesModules.map(async (table) => [table, await lireFiches(table)] as const));
  const tombstones = await lireTombstones();
  const paquet = construirePaquet(tables, tombstones, appareil, instant.toISOString());
  return {
    nomFichier: nomFichierPaquet(instant.getTime()),
    typeMedia: TYPE_MEDIA_PAQUET,
    // The JSON text and its Base64 are made in a worker: for ten thousand records, seconds of script.
    contenuBase64: await executerHorsPage({ travail: 'paquet-ecrire', paquet }),
    paquet,
    suppressions: paquet.tombstones.length,
  };
}
