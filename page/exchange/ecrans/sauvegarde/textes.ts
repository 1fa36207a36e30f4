// What the backup dialog shows, by mode and by step of the running operation.
import type { EtapeSauvegarde } from '../../sauvegarde';

export type ModeSauvegarde = 'export' | 'import';

/** The steps of the dialog: those of the operation, and the host writing the file. */
export type EtapeDialogue = EtapeSauvegarde | 'enregistrement';

export const NOM_DIALOGUE = 'Sauvegarde chiffrée AES-256-GCM';
export const NOTE_CHIFFREMENT =
  'Chiffrement local AES-256-GCM (PBKDF2 600 000 itérations). Conservez soigneusement cette phrase secrète.';
export const LIBELLE_PHRASE = 'Phrase secrète *';
export const INDICATION_PHRASE = '6 caractères minimum';
export const MESSAGE_FICHIER_ILLISIBLE = 'Impossible de lire ce fichier de sauvegarde. Aucune donnée n’a été modifiée.';

export function titreDialogue(mode: ModeSauvegarde): string {
  return mode === 'export' ? 'Exporter une sauvegarde chiffrée' : 'Restaurer une sauvegarde chiffrée';
}

export function libelleValider(mode: ModeSauvegarde): string {
  return mode === 'export' ? 'Chiffrer et enregistrer' : 'Déchiffrer et restaurer';
}

const ETAPES: Record<Exclude<EtapeDialogue, 'lecture'>, string> = {
  chiffrement: 'Dérivation de la clé (600 000 itérations) et chiffrement en cours… Patientez.',
  dechiffrement: 'Dérivation de la clé (600 000 itérations) et déchiffrement en cours… Patientez.',
  ecriture: 'Remplacement des fiches de cet appareil…',
  enregistrement: 'Enregistrement du fichier…',
};

export function texteEtape(mode: ModeSauvegarde, etape: EtapeDialogue): string {
  if (etape === 'lecture') return mode === 'export' ? 'Lecture des fiches de cet appareil…' : 'Lecture du fichier de sauvegarde…';
  return ETAPES[etape];
}
