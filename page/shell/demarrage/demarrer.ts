// The boot sequence of the page, run once before the first real screen.
import { MOTIFS_VERROUILLAGE } from '../../core/comptes/messages';
import { CLE_SESSION } from '../../core/stockage/cles';
import { lire, type StockageSimple } from '../../core/stockage/stockage';
import { type InfoCollaborateur, type ServicesShell } from '../../ui/services';
import type { Compte } from '../../core/comptes/compte';
import type { Structure } from '../../core/structure/structure';
import { statutPartageParDefaut, type StatutPartage } from '../../core/partage/statut';

export interface EtatDemarrage {
  modeCollaborateur: boolean;
  infoCollaborateur?: InfoCollaborateur;
  comptes: Compte[];
  compte: Compte | null;
  verrouille: boolean;
  raison: string;
  structure: Structure;
  prefixeTelephone: string;
  invitations: unknown[];
  statutPartage: StatutPartage;
  compteurs: Record<string, number>;
}

/** The account a stored session uid restores: only an existing, active one. */
export function compteDeSession(comptes: readonly Compte[], uid: string | null): Compte | null {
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
      statutPartage: statutPartageParDefaut(),
      compteurs: {},
    };
  }

  const comptes = await services.lireComptes();
  let compte: Compte | null = null;
  let verrouille = false;
  let raison = '';
  if (comptes.length > 0) {
    compte = compteDeSession(comptes, lire(session, CLE_SESSION));
    if (!compte) {
      compte = comptes[0];
      verrouille = true;
      raison = MOTIFS_VERROUILLAGE.demarrage;
    }
  }

  const stockee = await services.lireStructure();
  const structure: Structure = stockee ? { ...structureDefaut, ...stockee } : structureDefaut;
  const prefixeTelephone = stockee ? `${services.paysParCode(structure.paysCode).indicatif} ` : '';
  const invitations = await ouDefaut(() => services.lireInvitations(), []);
  const statutPartage = (await ouDefaut(() => services.lireStatutPartage(), null)) ?? statutPartageParDefaut();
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
