// The CSV file of the listed records, built off the page's main thread.
import type { DefinitionModule } from '../../core/catalogue';
import type { Fiche } from '../../core/store';
import type { FichierAEnregistrer } from '../fichier';
import { executerHorsPage, type OptionsHorsPage } from '../horsPage/travailleur';
import { champsCsv, nomFichierCsv, TYPE_MEDIA_CSV } from './ecriture';

/**
 * Same file as `fichierCsv`, byte for byte, built in a worker. Rejects with `TravailAnnule` when
 * `signal` aborts first; null when the list is empty.
 */
export async function preparerFichierCsv(
  module: DefinitionModule,
  fiches: readonly Fiche[],
  jour: Date = new Date(),
  options: OptionsHorsPage = {},
): Promise<FichierAEnregistrer | null> {
  if (fiches.length === 0) return null;
  const contenuBase64 = await executerHorsPage({ travail: 'csv-ecrire', champs: champsCsv(module), fiches: [...fiches] }, options);
  return { nomFichier: nomFichierCsv(module.id, jour), typeMedia: TYPE_MEDIA_CSV, contenuBase64 };
}
