/** Where a backup operation stands, for the dialog's progress line. */
export type EtapeSauvegarde = 'lecture' | 'chiffrement' | 'dechiffrement' | 'ecriture';

export interface OptionsOperation {
  surEtape?: (etape: EtapeSauvegarde) => void;
}
