// Export: the whole content, encrypted, as a file ready for the host's save command.
import { octetsVersBase64 } from '../../core/base64';
import type { FichierAEnregistrer } from '../fichier';
import { chiffrerSauvegarde } from './chiffrement';
import { lireContenuSauvegarde } from './contenu';
import { ITERATIONS_SAUVEGARDE, octetsEnveloppeParTranches } from './enveloppe';
import { annoncerEtape, ceder, type OptionsOperation } from './etapes';
import { LONGUEUR_MIN_PHRASE, MESSAGE_ECHEC_SAUVEGARDE, MESSAGE_PHRASE_COURTE } from './messages';
import { nomFichierSauvegarde, TYPE_MEDIA_SAUVEGARDE } from './nomFichier';

export type ResultatPreparation = { ok: true; fichier: FichierAEnregistrer } | { ok: false; message: string };

export interface OptionsExport extends OptionsOperation {
  iterations?: number;
  /** The export moment (file name and `exporte_le`); now by default. */
  instant?: Date;
}

/** Input bytes per slice: a multiple of 3, so that the slices' Base64 texts join into the whole's. */
const OCTETS_BASE64_PAR_TRANCHE = 3 << 20;

/** Base64 of tens of megabytes, slice by slice with a turn of the event loop between slices. */
export async function base64ParTranches(octets: Uint8Array): Promise<string> {
  const parties: string[] = [];
  for (let debut = 0; debut < octets.length; debut += OCTETS_BASE64_PAR_TRANCHE) {
    if (debut > 0) await ceder();
    parties.push(octetsVersBase64(octets.subarray(debut, debut + OCTETS_BASE64_PAR_TRANCHE)));
  }
  return parties.join('');
}

/**
 * Builds the encrypted backup file. Never throws: a refusal is the sentence the dialog shows as
 * its error, the dialog staying open. The caller saves the file and reports with
 * `messageSauvegardeCreee`.
 */
export async function preparerSauvegarde(phrase: string, options: OptionsExport = {}): Promise<ResultatPreparation> {
  if (typeof phrase !== 'string' || phrase.length < LONGUEUR_MIN_PHRASE) return { ok: false, message: MESSAGE_PHRASE_COURTE };
  const instant = options.instant ?? new Date();
  try {
    await annoncerEtape(options, 'lecture');
    const contenu = await lireContenuSauvegarde(instant);
    await annoncerEtape(options, 'chiffrement');
    const enveloppe = await chiffrerSauvegarde(contenu, phrase, options.iterations ?? ITERATIONS_SAUVEGARDE);
    // The file is several times the data (one byte of ciphertext per line): written in slices.
    const octets = await octetsEnveloppeParTranches(enveloppe, ceder);
    return {
      ok: true,
      fichier: {
        nomFichier: nomFichierSauvegarde(instant),
        typeMedia: TYPE_MEDIA_SAUVEGARDE,
        contenuBase64: await base64ParTranches(octets),
      },
    };
  } catch (e) {
    const message = e instanceof Error && e.message ? e.message : MESSAGE_ECHEC_SAUVEGARDE;
    return { ok: false, message };
  }
}
