// Export: the whole content, encrypted, as a file ready for the host's save command. The store is
// read here page by page; serialising, encrypting and encoding run in the backup worker.
import { structureCourante } from '../../core/structure';
import type { FichierAEnregistrer } from '../fichier';
import { ITERATIONS_SAUVEGARDE } from './enveloppe';
import { annoncerEtape, ceder, type OptionsOperation } from './etapes';
import { lireFichesParPages } from './lecture';
import { LONGUEUR_MIN_PHRASE, MESSAGE_ECHEC_SAUVEGARDE, MESSAGE_EXPORT_ANNULE, MESSAGE_PHRASE_COURTE, MESSAGE_SAUVEGARDE_TROP_GRANDE } from './messages';
import { nomFichierSauvegarde, TYPE_MEDIA_SAUVEGARDE } from './nomFichier';
import { base64EnTranches } from './travail';
import { demarrerTravail } from './travailleur';

export type ResultatPreparation = { ok: true; fichier: FichierAEnregistrer } | { ok: false; message: string; annule?: true };

export interface OptionsExport extends OptionsOperation {
  iterations?: number;
  /** The export moment (file name and `exporte_le`); now by default. */
  instant?: Date;
  /** Aborting ends the work at once; nothing is handed to the host. */
  signal?: AbortSignal;
}

/** Base64 of tens of megabytes, slice by slice with a turn of the event loop between slices. */
export function base64ParTranches(octets: Uint8Array): Promise<string> {
  return base64EnTranches(octets, ceder);
}

const annulation = (): ResultatPreparation => ({ ok: false, message: MESSAGE_EXPORT_ANNULE, annule: true });

/**
 * Builds the encrypted backup file. Never throws: a refusal is the sentence the dialog shows as
 * its error, the dialog staying open. The caller saves the file and reports with
 * `messageSauvegardeCreee`.
 */
export async function preparerSauvegarde(phrase: string, options: OptionsExport = {}): Promise<ResultatPreparation> {
  if (typeof phrase !== 'string' || phrase.length < LONGUEUR_MIN_PHRASE) return { ok: false, message: MESSAGE_PHRASE_COURTE };
  const instant = options.instant ?? new Date();
  const { signal } = options;
  if (signal?.aborted) return annulation();
  const travail = await demarrerTravail();
  const arreter = () => travail.fermer();
  signal?.addEventListener('abort', arreter);
  try {
    await annoncerEtape(options, 'lecture');
    await lireFichesParPages((table, fiches) => travail.ajouterFiches(table, fiches));
    const demande = { structure: structureCourante(), instantMs: instant.getTime(), phrase, iterations: options.iterations ?? ITERATIONS_SAUVEGARDE };
    const contenuBase64 = await travail.exporter(demande, (e) => options.surEtape?.(e));
    if (signal?.aborted) return annulation();
    return { ok: true, fichier: { nomFichier: nomFichierSauvegarde(instant), typeMedia: TYPE_MEDIA_SAUVEGARDE, contenuBase64 } };
  } catch (e) {
    if (signal?.aborted) return annulation();
    // The engine's own words ("Invalid string length") would reach the owner untranslated.
    if (e instanceof RangeError) return { ok: false, message: MESSAGE_SAUVEGARDE_TROP_GRANDE };
    const message = e instanceof Error && e.message ? e.message : MESSAGE_ECHEC_SAUVEGARDE;
    return { ok: false, message };
  } finally {
    signal?.removeEventListener('abort', arreter);
    travail.fermer();
  }
}
