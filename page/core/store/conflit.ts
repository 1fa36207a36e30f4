// A version conflict waiting for the user's choice: the same record changed on two devices.
import type { Fiche } from './fiche';

/** Where a conflict came from: an imported synchronisation file, or the owner's device over Wi-Fi. */
export type SourceConflit = 'paquet' | 'wifi';

export interface ConflitSync {
  table: string;
  id: string;
  /** This device's version. */
  local: Fiche;
  /** The other side's version: the package's record, or the owner device's current record. */
  distant: Fiche;
  source: SourceConflit;
}

/** Which side the user keeps. */
export type ChoixConflit = 'local' | 'distant';
