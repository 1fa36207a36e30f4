// Places of the module screen that later features fill (document tools, PDF and print, CSV). The shell
// hands the module screen the components of each place as a prop; an empty place shows nothing, so no
// button exists before its feature does. Features implement these props without knowing the screen.
import type { ComponentType } from 'react';
import type { DefinitionModule } from '../core/catalogue';
import type { Fiche } from '../core/store/fiche';

interface ContexteCommun {
  config: DefinitionModule;
  devise: string;
  peutEcrire: boolean;
  /** Shows an outcome in the screen's information area. */
  afficherMessage(texte: string): void;
  /** Tells the screen that records changed (after an import): it reloads and informs the shell. */
  donneesModifiees(): void;
  /** The screen's save of one new record (local, training, or sent to the owner's device); rejects when
   *  refused. Absent where records cannot be created from this place. */
  creerFiche?(valeurs: Record<string, unknown>): Promise<void>;
  /** Sends one record's summary by WhatsApp (the share action of a one-record document). */
  partagerFiche(fiche: Fiche): void;
}

export interface ContexteOutilsListe extends ContexteCommun {
  /** The filtered, sorted list as shown. */
  fiches: readonly Fiche[];
  telephone: boolean;
  /** Closes the phone tools drawer after a tool was used. */
  fermerTiroir(): void;
}

export interface ContexteSelection extends ContexteCommun {
  fiches: readonly Fiche[];
}

export interface ContexteFiche extends ContexteCommun {
  fiche: Fiche;
  /** Closes the row-actions sheet when the action comes from it. */
  fermer(): void;
}

export interface Emplacements {
  outilsListe: ComponentType<ContexteOutilsListe>[];
  /** Bars shown just above the list table (the cell alignment tool bar). */
  barresTableau: ComponentType<ContexteOutilsListe>[];
  /** The separate "PDF" button of phones, next to the tools drawer. */
  pdfTelephone: ComponentType<ContexteOutilsListe>[];
  actionsSelection: ComponentType<ContexteSelection>[];
  /** Sheet actions placed before "WhatsApp" (the orientation selector of record documents). */
  actionsFicheAvantWhatsApp: ComponentType<ContexteFiche>[];
  /** Sheet actions placed after "WhatsApp" (print, A4 preview). */
  actionsFiche: ComponentType<ContexteFiche>[];
  actionsLigne: ComponentType<ContexteFiche>[];
}

/** Every place empty: what the module screen shows when the shell gives it nothing. */
export const EMPLACEMENTS_VIDES: Readonly<Emplacements> = {
  outilsListe: [],
  barresTableau: [],
  pdfTelephone: [],
  actionsSelection: [],
  actionsFicheAvantWhatsApp: [],
  actionsFiche: [],
  actionsLigne: [],
};
