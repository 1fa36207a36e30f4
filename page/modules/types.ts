// The module screen's contract with the shell and with the collaborator client.
import type { DefinitionModule } from '../core/catalogue';
import type { Emplacements } from '../ui/emplacements';

export type VueModule = 'liste' | 'formulaire' | 'fiche';

/** One change sent to the owner's device by a collaborator page. */
export type ChangementExterne =
  | { type: 'upsert'; table: string; record: Record<string, unknown>; base_version?: number }
  | { type: 'delete'; table: string; id: string };

/** Outcome of a change sent to the owner's device. */
export interface ResultatMutationExterne {
  ok: boolean;
  horsLigne?: boolean;
  conflit?: boolean;
  record?: Record<string, unknown>;
  message?: string;
}

/** What the organisation settings give this screen. */
export interface StructureModule {
  nomOrganisme?: string;
}

export interface ProprietesEcranModule {
  /** The module definition of the catalogue. */
  config: DefinitionModule;
  /** `identifiant` of the signed-in account, written into journal entries. */
  utilisateur: string;
  /** Role of the signed-in account; ROLE_ECRAN_PAR_DEFAUT when absent. */
  role?: string;
  /** Currency label for money display; "FCFA" when absent. */
  devise?: string;
  structure?: StructureModule;
  modeFormation?: boolean;
  /** Collaborator mode only: records by table name from the owner's snapshot. */
  tablesExternes?: Readonly<Record<string, readonly Record<string, unknown>[]>> | null;
  /** Collaborator mode only: sends one change to the owner's device. */
  onMutationExterne?: (changement: ChangementExterne) => Promise<ResultatMutationExterne>;
  /** Opens this module in the training mode. */
  onEntrainerFormulaire?: () => void;
  /** Told after every applied save, delete or import. */
  onDonneesModifiees?: () => void;
  /** Told whether the form holds unsaved input. */
  onDirtyChange?: (modifie: boolean) => void;
  /** Told the current view and its title. */
  onVueChange?: (vue: VueModule, titre: string) => void;
  /** Components of later features placed in the list, the sheet and the row actions; none when absent. */
  emplacements?: Readonly<Emplacements>;
}
