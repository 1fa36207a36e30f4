// What the CSV buttons do: save the listed records as a file, or create records from a chosen file.
import type { DefinitionModule } from '../../../core/catalogue';
import type { Fiche } from '../../../core/store/fiche';
import { enregistrerFichier } from '../../../hote/sorties';
import { importerCsv, MESSAGE_CSV_ILLISIBLE, MESSAGE_EXPORT_CSV_ANNULE, messageExportCsv, preparerFichierCsv, type ResultatImportCsv } from '../../csv';
import { TravailAnnule } from '../../horsPage/travailleur';
import { lireOctetsFichier } from '../lireFichier';

/** The banner's sentence, or null when there was nothing to write. A cancelled export saves nothing. */
export async function exporterFichesCsv(config: DefinitionModule, fiches: readonly Fiche[], signal?: AbortSignal): Promise<string | null> {
  let fichier;
  try {
    fichier = await preparerFichierCsv(config, fiches, new Date(), { signal });
  } catch (e) {
    if (e instanceof TravailAnnule) return MESSAGE_EXPORT_CSV_ANNULE;
    throw e;
  }
  if (!fichier) return null;
  if (signal?.aborted) return MESSAGE_EXPORT_CSV_ANNULE;
  const r = await enregistrerFichier(fichier.nomFichier, fichier.typeMedia, fichier.contenuBase64);
  return messageExportCsv(fiches.length, r);
}

export async function importerFichierCsv(
  config: DefinitionModule,
  fichier: Blob,
  peutEcrire: boolean,
  creerFiche: (valeurs: Record<string, unknown>) => Promise<unknown>,
): Promise<ResultatImportCsv> {
  let octets: Uint8Array;
  try {
    octets = await lireOctetsFichier(fichier);
  } catch {
    return { ok: false, message: MESSAGE_CSV_ILLISIBLE, importees: 0, refusees: 0 };
  }
  return importerCsv(config, octets, { peutEcrire, enregistrer: creerFiche });
}
