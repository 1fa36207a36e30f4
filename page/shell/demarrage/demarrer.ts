// The boot sequence of the page, run once before the first real screen.
import { lire, CLE_SESSION_UID, type StockageSimple } from '../affichage/stockage';
import { RAISON_DEMARRAGE } from '../affichage/inactivite';
import {
  STATUT_PARTAGE_DEFAUT,
  type CompteShell,
  type InfoCollaborateur,
  type ServicesShell,
  type StatutPartageShell,
  type StructureShell,
} from '../services';

export interface EtatDemarrage {
  modeCollaborateur: boolean;
  infoCollaborateur?: InfoCollaborateur;
  comptes: CompteShell[];
  compte: CompteShell | null;
  verrouille: boolean;
  raison: string;
  structure: StructureShell;
  prefixeTelephone: string;
  invitations: unknown[];
  statutPartage: StatutPartageShell;
  compteurs: Record<string, number>;
}

/** The account a stored session uid restores: only an existing, active one. */
export function compteDeSession(comptes: readonly CompteShell[], uid: string | null): CompteShell | null {
  if (!uid) return null;
  return comptes.find((c) => c.id === uid && c.actif) ?? null;
}

async function ouDefaut<T>(travail: () => Promise<T>, defaut: T): Promise<T> {
  try {
    return await travail();
  } catch {
    return defaut;
  }
}

export async function demarrer(services: ServicesShell, session: StockageSimple | null): Promise<EtatDemarrage> {
  const structureDefaut = services.structureParDefaut();
  const detection = await ouDefaut(() => services.detecterModeCollaborateur(), { collaborateur: false });
  if (detection.collaborateur) {
    return {
      modeCollaborateur: true,
      infoCollaborateur: detection.info,
      comptes: [],
      compte: null,
      verrouille: false,
      raison: '',
      structure: structureDefaut,
      prefixeTelephone: '',
      invitations: [],
      statutPartage: STATUT_PARTAGE_DEFAUT,
      compteurs: {},
    };
  }

  const comptes = await services.lireComptes();
  let compte: CompteShell | null = null;
  let verrouille = false;
  let raison = '';
  if (comptes.length > 0) {
    compte = compteDeSession(comptes, lire(session, CLE_SESSION_UID));
    if (!compte) {
      compte = comptes[0];
      verrouille = true;
      raison = RAISON_DEMARRAGE;
    }
  }

  const stockee = await services.lireStructure();
  const structure: StructureShell = stockee ? { ...structureDefaut, ...stockee } : structureDefaut;
  const prefixeTelephone = stockee ? `${services.paysParCode(structure.paysCode).indicatif} ` : '';
  const invitations = await ouDefaut(() => services.lireInvitations(), []);
  const statutPartage = (await ouDefaut(() => services.lireStatutPartage(), null)) ?? STATUT_PARTAGE_DEFAUT;
  const compteurs = await services.compterParModuleRapide();

  return {
    modeCollaborateur: false,
    comptes,
    compte,
    verrouille,
    raison,
    structure,
    prefixeTelephone,
    invitations,
    statutPartage,
    compteurs,
  };
}
