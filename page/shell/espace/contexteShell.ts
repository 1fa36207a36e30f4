// What the workspace and its screens receive from the root.
import type { Theme } from '../affichage/theme';
import type { AffichageFormulaire } from '../affichage/affichageFormulaire';
import type { Disposition } from '../affichage/disposition';
import type { Droits } from '../navigation/garde';
import type { CompteShell, StatutPartageShell, StructureShell } from '../services';

export interface ContexteShell {
  nomApplication: string;
  compte: CompteShell;
  droits: Droits;
  libelleRole: string;
  modeCollaborateur: boolean;
  structure: StructureShell;
  modifierStructure(structure: StructureShell): void;
  compteurs: Record<string, number>;
  recompter(): Promise<void>;
  theme: Theme;
  basculerTheme(): void;
  verrouiller(): void;
  disposition: Disposition;
  affichage: AffichageFormulaire;
  modifierAffichage(valeur: AffichageFormulaire): void;
  statutPartage: StatutPartageShell;
}
