// One audit journal entry, chained to the previous one by SHA-256.

export interface EntreeJournal {
  id: string;
  horodatage: string;
  utilisateur: string;
  action: string;
  cible: string;
  details: string;
  hash_precedent: string;
  hash_courant: string;
  /**
   * Position in the chain (1, 2, 3…). The chain follows this number, not `horodatage`: a clock set
   * back, or two entries in the same millisecond, must not reorder it.
   */
  sequence: number;
}

/** `hash_precedent` of the first entry. */
export const EMPREINTE_INITIALE = '0'.repeat(64);

/** Every action code written to the journal. */
export const ACTIONS_JOURNAL = [
  'CREATION',
  'MODIFICATION',
  'SUPPRESSION_GROUPEE',
  'SYNC_TOMBSTONES',
  'GENERATION_EXEMPLES',
  'EFFACEMENT_EXEMPLES',
  'RESTAURATION_SAUVEGARDE',
  'CONFLIT_RESOLU_LOCAL',
  'CONFLIT_RESOLU_DISTANT',
  'INITIALISATION',
  'MAJ_PARAMETRES',
  'SAUVEGARDE_PREVENTIVE_MAJ',
  'TELECHARGEMENT_MAJ_VERIFIEE',
  'INSTALLATION_MAJ_VERIFIEE',
  'DEMARRAGE_WIFI_LOCAL',
  'ARRET_WIFI_LOCAL',
  'AJOUT_COLLABORATEUR',
  'REVOCATION_COLLAB',
  'REACTIVATION_COLLAB',
  'REVOCATION_APPAREIL_WIFI',
  'INVITATION_VALIDEE',
  /** A collaborator's change the store refused when the owner's page took it from the sharing server. */
  'MUTATION_WIFI_REFUSEE',
] as const;

export type ActionJournal = (typeof ACTIONS_JOURNAL)[number];
