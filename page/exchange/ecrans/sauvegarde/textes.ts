// What the backup dialog shows, by mode and by step of the running operation.
import type { EtapeSauvegarde } from '../../sauvegarde';

/** Export, restore, or a check that decrypts a chosen file and changes nothing. */
export type ModeSauvegarde = 'export' | 'import' | 'verification';

/** The steps of the dialog: those of the operation, and the host writing the file. */
export type EtapeDialogue = EtapeSauvegarde | 'enregistrement';

export const NOM_DIALOGUE = 'Sauvegarde chiffrée AES-256-GCM';
export const NOTE_CHIFFREMENT =
  'Chiffrement local AES-256-GCM (PBKDF2 600 000 itérations). Conservez soigneusement cette phrase secrète.';
export const LIBELLE_PHRASE = 'Phrase secrète *';
export const INDICATION_PHRASE = '6 caractères minimum';
export const MESSAGE_FICHIER_ILLISIBLE = 'Impossible de lire ce fichier de sauvegarde. Aucune donnée n’a été modifiée.';

export const LIBELLE_VERIFIER = 'Vérifier une sauvegarde';
export const NOTE_VERIFICATION =
  "Vérification seule : la sauvegarde est déchiffrée en mémoire avec la phrase saisie ; aucune fiche de cet appareil n'est modifiée.";
export const AVERTISSEMENT_RESTAURATION =
  'Les fiches actuelles de cet appareil seront remplacées par celles de cette sauvegarde : les fiches créées ou modifiées depuis seront perdues.';
/** Appended to the export's success message: a typo in the passphrase is only found by opening the file. */
export const INVITATION_VERIFIER =
  'Vérifiez-la maintenant avec « Vérifier une sauvegarde » : vous saurez que la phrase secrète saisie l’ouvre bien.';
/** No element title or label may leave the engine's own (English) words on a file button. */
export const TITRE_CHOIX_FICHIER = 'Choisir un fichier de sauvegarde (.json)';
export const MESSAGE_SAUVEGARDE_NE_S_OUVRE_PAS =
  "Cette sauvegarde ne s'ouvre pas : phrase secrète incorrecte ou fichier de sauvegarde invalide. Aucune donnée n'a été modifiée.";

export function titreDialogue(mode: ModeSauvegarde): string {
  if (mode === 'verification') return 'Vérifier une sauvegarde chiffrée';
  return mode === 'export' ? 'Exporter une sauvegarde chiffrée' : 'Restaurer une sauvegarde chiffrée';
}

export function libelleValider(mode: ModeSauvegarde): string {
  if (mode === 'verification') return 'Déchiffrer et vérifier';
  return mode === 'export' ? 'Chiffrer et enregistrer' : 'Déchiffrer et restaurer';
}

const deux = (n: number) => String(n).padStart(2, '0');

/** "14/12/2026 à 03:20", local time. */
export function dateHeureLocale(d: Date): string {
  return `${deux(d.getDate())}/${deux(d.getMonth() + 1)}/${d.getFullYear()} à ${deux(d.getHours())}:${deux(d.getMinutes())}`;
}

/** The file chosen for a restore or a check, as the dialog names it. */
export interface FichierChoisi {
  nom: string;
  /** Epoch milliseconds: the export moment written in the backup's name, else the file's own date. */
  date: number;
}

/** "vxq-sauvegarde-<ms>.talvor.json" carries its export moment; other names fall back to the file's date. */
export function fichierChoisi(nom: string, dateFichier: number): FichierChoisi {
  const m = /sauvegarde-(\d{12,14})(?:\D|$)/.exec(nom);
  const depuisNom = m ? Number(m[1]) : NaN;
  return { nom, date: Number.isFinite(depuisNom) && depuisNom > 0 ? depuisNom : dateFichier };
}

export function texteFichierChoisi(f: FichierChoisi): string {
  const d = new Date(f.date);
  return Number.isNaN(d.getTime()) || f.date <= 0 ? `Fichier choisi : ${f.nom}` : `Fichier choisi : ${f.nom} (sauvegarde du ${dateHeureLocale(d)})`;
}

export function messageSauvegardeVerifiee(fiches: number, modules: number, exporteeLe: string): string {
  const quand = exporteeLe ? `, exportée le ${exporteeLe}` : '';
  return `Sauvegarde vérifiée : elle s'ouvre avec cette phrase secrète et contient ${fiches} fiche(s) dans ${modules} module(s)${quand}. Aucune donnée n'a été modifiée.`;
}

const ETAPES: Record<Exclude<EtapeDialogue, 'lecture'>, string> = {
  chiffrement: 'Dérivation de la clé (600 000 itérations) et chiffrement en cours… Patientez.',
  dechiffrement: 'Dérivation de la clé (600 000 itérations) et déchiffrement en cours… Patientez.',
  ecriture: 'Remplacement des fiches de cet appareil…',
  enregistrement: 'Enregistrement du fichier…',
};

export function texteEtape(mode: ModeSauvegarde, etape: EtapeDialogue): string {
  if (etape === 'lecture') return mode === 'export' ? 'Lecture des fiches de cet appareil…' : 'Lecture du fichier de sauvegarde…';
  if (mode === 'verification' && etape === 'dechiffrement') return 'Dérivation de la clé (600 000 itérations) et déchiffrement pour vérification… Patientez.';
  return ETAPES[etape];
}
