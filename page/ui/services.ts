// What the screens need from the data core, the host and the team client, behind one interface so they
// stay free of storage details. The shell builds the real implementation and provides it.
import { createContext, useContext } from 'react';
import type { DefinitionModule } from '../core/catalogue';
import type { Compte } from '../core/comptes/compte';
import type { ResultatDeverrouillage } from '../core/comptes/deverrouillage';
import type { ResultatInitialisation, SaisieInitialisation } from '../core/comptes/premierDemarrage';
import type { DroitsRole } from '../core/comptes/roles';
import type { EntreeJournal } from '../core/journal/entree';
import type { ResultatVerificationJournal } from '../core/journal/lecture';
import type { StatutPartage } from '../core/partage/statut';
import type { Pays } from '../core/structure/pays';
import type { Structure } from '../core/structure/structure';

export interface InfoCollaborateur {
  app_nom?: string;
  app_version?: string;
  structure_nom?: string;
  revision?: number;
  invite?: string;
}

export interface DetectionCollaborateur {
  collaborateur: boolean;
  info?: InfoCollaborateur;
}

export interface ServicesShell {
  /** The business modules, in catalogue order. */
  modules: readonly DefinitionModule[];
  detecterModeCollaborateur(): Promise<DetectionCollaborateur>;
  lireComptes(): Promise<Compte[]>;
  /** The stored settings record, or null when none was ever written. */
  lireStructure(): Promise<Partial<Structure> | null>;
  structureParDefaut(): Structure;
  lireInvitations(): Promise<unknown[]>;
  /** Null when no host answers. */
  lireStatutPartage(): Promise<StatutPartage | null>;
  /** Records per module id, training records left out (reads every record). */
  compterParModule(): Promise<Record<string, number>>;
  /** Records per module id from the tables' own counts: exact while no training record exists, and much
   *  faster on large tables; the boot paints with it, then `compterParModule` confirms. */
  compterParModuleRapide(): Promise<Record<string, number>>;
  /** Creates the owner account, the settings record and the first journal entry; opens its session. */
  initialiser(donnees: SaisieInitialisation): Promise<ResultatInitialisation>;
  /** Every check of the lock screen, the slow PIN digest last; opens the session on success. */
  deverrouiller(identifiant: string, pin: string): Promise<ResultatDeverrouillage>;
  droitsRole(role: string): DroitsRole;
  libelleRole(role: string): string;
  paysZone(): readonly Pays[];
  paysParCode(code: string): Pays;
  genererExemples(utilisateur: string): Promise<number>;
  effacerExemples(utilisateur: string): Promise<number>;
  journalRecent(nombre: number): Promise<EntreeJournal[]>;
  verifierJournal(): Promise<ResultatVerificationJournal>;
  /** Makes the settings current, stores them whole and journals the change; answers one sentence. */
  enregistrerStructure(structure: Structure, message: string | undefined, utilisateur: string): Promise<{ ok: boolean; message: string }>;
  /** Follows the current settings wherever they change (restore, sync, this screen); returns the unsubscribe. */
  abonnerStructure(rappel: (s: Structure) => void): () => void;
  /** Applies the country rule (code, currency label, header mentions). */
  appliquerPays(structure: Structure, code: string): Structure;
}

export const ContexteServices = createContext<ServicesShell | null>(null);

export function useServices(): ServicesShell {
  const s = useContext(ContexteServices);
  if (!s) throw new Error('Services du shell absents');
  return s;
}
