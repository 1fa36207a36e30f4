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
  /** Last status of the sharing server; the team screen and the relay update it. */
  statutPartage: StatutPartageShell;
  modifierStatutPartage(statut: StatutPartageShell): void;
  /** Invitations read at boot (meta "invitations_equipe"). */
  invitations: unknown[];
  /** Dialling code of the organisation's country and a space, proposed for new collaborators' numbers. */
  prefixeTelephone: string;
}
