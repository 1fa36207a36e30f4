// What the shell needs from the data core, the host and the team client, behind one interface so the
// screens stay free of storage details. `servicesLocaux.ts` builds the real implementation.
import { createContext, useContext } from 'react';
import { STATUT_PARTAGE_DEFAUT, type StatutPartage } from '../core/hote';
import type { EntreeJournal } from '../core/journal/entree';
import type { ResultatVerification } from '../core/journal/lecture';
import type { Pays } from '../core/structure/pays';
import type { Structure } from '../core/structure/structure';

export interface CompteShell {
  id: string;
  identifiant: string;
  nom_affiche?: string;
  nom_complet: string;
  role: string;
  actif: boolean;
  sel_hex: string;
  pin_hash_hex: string;
}

export type StructureShell = Structure;

export type PaysShell = Pays;

export type EntreeJournalShell = Omit<EntreeJournal, 'sequence'>;

export type { ResultatVerification };

export type StatutPartageShell = Omit<StatutPartage, 'sessions'>;

export { STATUT_PARTAGE_DEFAUT };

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

/** What the first-start screen reports. */
export interface DonneesInitialisation {
  identifiant: string;
  pin: string;
  paysCode: string;
  nomOrganisme: string;
  villeSignature: string;
  signataireNom: string;
  signataireFonction: string;
}

export type ResultatInitialisationShell =
  | { ok: true; compte: CompteShell; structure: StructureShell }
  | { ok: false; message: string };

export type ResultatDeverrouillageShell =
  | { ok: true; compte: CompteShell }
  | { ok: false; message: string; pinErrone: boolean };

export interface ModuleShell {
  id: string;
  nom: string;
  nomCourt: string;
  icone: string;
  table: string;
}

export interface ServicesShell {
  /** The business modules, in catalogue order. */
  modules: readonly ModuleShell[];
  detecterModeCollaborateur(): Promise<DetectionCollaborateur>;
  lireComptes(): Promise<CompteShell[]>;
  /** The stored settings record, or null when none was ever written. */
  lireStructure(): Promise<Partial<StructureShell> | null>;
  structureParDefaut(): StructureShell;
  lireInvitations(): Promise<unknown[]>;
  /** Null when no host answers. */
  lireStatutPartage(): Promise<StatutPartageShell | null>;
  /** Records per module id, training records left out (reads every record). */
  compterParModule(): Promise<Record<string, number>>;
  /** Records per module id from the tables' own counts: exact while no training record exists, and much
   *  faster on large tables; the boot paints with it, then `compterParModule` confirms. */
  compterParModuleRapide(): Promise<Record<string, number>>;
  /** Creates the owner account, the settings record and the first journal entry; opens its session. */
  initialiser(donnees: DonneesInitialisation): Promise<ResultatInitialisationShell>;
  /** Every check of the lock screen, the slow PIN digest last; opens the session on success. */
  deverrouiller(identifiant: string, pin: string): Promise<ResultatDeverrouillageShell>;
  droitsRole(role: string): {
    peutEcrire: boolean;
    peutSupprimer: boolean;
    peutGererEquipe: boolean;
    peutGererParametres: boolean;
    peutVoirAudit: boolean;
  };
  libelleRole(role: string): string;
  paysZone(): readonly PaysShell[];
  paysParCode(code: string): PaysShell;
  genererExemples(utilisateur: string): Promise<number>;
  effacerExemples(utilisateur: string): Promise<number>;
  journalRecent(nombre: number): Promise<EntreeJournalShell[]>;
  verifierJournal(): Promise<ResultatVerification>;
  /** Makes the settings current, stores them whole and journals the change; answers one sentence. */
  enregistrerStructure(structure: StructureShell, message: string | undefined, utilisateur: string): Promise<{ ok: boolean; message: string }>;
  /** Follows the current settings wherever they change (restore, sync, this screen); returns the unsubscribe. */
  abonnerStructure(rappel: (s: StructureShell) => void): () => void;
  /** Applies the country rule (code, currency label, header mentions). */
  appliquerPays(structure: StructureShell, code: string): StructureShell;
}

export const ContexteServices = createContext<ServicesShell | null>(null);

export function useServices(): ServicesShell {
  const s = useContext(ContexteServices);
  if (!s) throw new Error('Services du shell absents');
  return s;
}
