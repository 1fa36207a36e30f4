// The team access report: every account with its role and state, and the sharing server's state.
import type { Compte } from '../../core/comptes/compte';
import { libelleRole } from '../../core/comptes/roles';
import { dateDuJour } from '../../core/dates';
import type { Structure } from '../../core/structure';
import type { OptionsDocument } from '../types';

export interface ParametresEquipe {
  comptes: readonly Compte[];
  /** The server's base address while sharing runs. */
  adresseServeur?: string;
  structure: Structure;
  maintenant?: Date;
}

function premierAcces(compte: Compte): string {
  if (compte.role === 'proprietaire') return '—';
  return compte.premier_acces === true ? 'À personnaliser' : 'Personnalisé';
}

export function documentEquipe(p: ParametresEquipe): OptionsDocument {
  const adresse = String(p.adresseServeur ?? '').trim();
  return {
    titre: "État des accès d'équipe & partage Wi-Fi local",
    sousTitre: adresse !== '' ? `Serveur Wi-Fi actif : ${adresse}` : 'Serveur Wi-Fi local arrêté',
    reference: 'EQP-VXQ',
    dateDocument: dateDuJour(p.maintenant),
    structure: p.structure,
    orientation: 'portrait',
    entetes: ['Identifiant', 'Nom complet', 'Rôle', 'Premier accès', 'Statut'],
    alignements: ['left', 'left', 'center', 'center', 'center'],
    lignes: p.comptes.map((c) => [
      c.identifiant,
      c.nom_complet,
      libelleRole(c.role),
      premierAcces(c),
      c.actif ? 'Actif' : 'Révoqué',
    ]),
    signable: true,
  };
}
