// What every screen of the workspace receives from the shell.
import type { ContexteShell } from './contexteShell';

/** Keys of the workspace's screens. */
export type CleEcran =
  | 'accueil'
  | 'module'
  | 'parametres'
  | 'mises_a_jour'
  | 'equipe'
  | 'journal'
  | 'formation'
  | 'aide'
  | 'apropos';

export interface ProprietesEcran {
  c: ContexteShell;
  allerA(cle: CleEcran, reinitialiser?: boolean): void;
  ouvrirModule(id: string): void;
  /** Whether a screen of a later feature is present in this build. */
  disponible(cle: CleEcran): boolean;
}
