// What every screen of the workspace receives.
import type { CleEcran } from '../navigation/ecrans';
import type { ContexteShell } from './contexteShell';

export interface ProprietesEcran {
  c: ContexteShell;
  allerA(cle: CleEcran, reinitialiser?: boolean): void;
  ouvrirModule(id: string): void;
  /** Whether a screen of a later feature is present in this build. */
  disponible(cle: CleEcran): boolean;
}
