/** Where a backup operation stands, for the dialog's progress line. */
export type EtapeSauvegarde = 'lecture' | 'chiffrement' | 'dechiffrement' | 'ecriture';

export interface OptionsOperation {
  surEtape?: (etape: EtapeSauvegarde) => void;
}

/** One turn of the event loop: lets the page paint and answer between slices of long work. */
export function ceder(): Promise<void> {
  return new Promise<void>((r) => setTimeout(r, 0));
}

/**
 * Reports the step, then yields one turn of the event loop so the dialog can paint it before
 * the step's synchronous work (parsing or writing megabytes of JSON) starts.
 */
export async function annoncerEtape(options: OptionsOperation, etape: EtapeSauvegarde): Promise<void> {
  options.surEtape?.(etape);
  await ceder();
}
