// What the workspace and its screens receive from the root.
import type { Compte } from '../core/comptes/compte';
import type { DroitsRole } from '../core/comptes/roles';
import type { StatutPartage } from '../core/partage/statut';
import type { Structure } from '../core/structure/structure';
import type { Theme, Disposition, AffichageFormulaire } from './affichage';

export interface ContexteShell {
  nomApplication: string;
  compte: Compte;
  droits: DroitsRole;
  libelleRole: string;
  modeCollaborateur: boolean;
  structure: Structure;
  modifierStructure(structure: Structure): void;
  compteurs: Record<string, number>;
  recompter(): Promise<void>;
  theme: Theme;
  basculerTheme(): void;
  verrouiller(): void;
  disposition: Disposition;
  affichage: AffichageFormulaire;
  modifierAffichage(valeur: AffichageFormulaire): void;
  /** Last status of the sharing server; the team screen and the relay update it. */
  statutPartage: StatutPartage;
  modifierStatutPartage(statut: StatutPartage): void;
  /** Invitations read at boot (meta "invitations_equipe"). */
  invitations: unknown[];
  /** Collaborator page only: the working tables (the owner's snapshot with this account's waiting
   *  changes over it), the online flag and the number of waiting changes. */
  collaborateur?: SessionCollaborateur;
  /** Dialling code of the organisation's country and a space, proposed for new collaborators' numbers. */
  prefixeTelephone: string;
}

export interface SessionCollaborateur {
  enLigne: boolean;
  enAttente: number;
  tables: Readonly<Record<string, readonly Record<string, unknown>[]>>;
}
