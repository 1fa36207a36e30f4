// Fixed texts printed on every document, and what both the PDF and the print page derive from a
// document's options (header lines, date, signature lines).
import { dateDuJour } from '../core/dates';
import type { Structure } from '../core/structure';
import type { OptionsDocument, Orientation } from './types';

export const TEXTE_ARRETE_SOMME = 'Arrêté le présent document à la somme de :';
export const FONCTION_PAR_DEFAUT = 'Le Responsable';
export const VILLE_VIDE = '________';
export const TEXTE_SIGNATURE_MAIN = 'Signature et cachet';
export const TEXTE_SIGNATURE_IMPORTEE = 'Signature importée';

/** "A4 Portrait · Page 2 sur 5". */
export function textePiedPage(orientation: Orientation | undefined, page: number, total: number): string {
  return `A4 ${orientation === 'landscape' ? 'Paysage' : 'Portrait'} · Page ${page} sur ${total}`;
}

/** The document's date, today's when it is empty. */
export function dateEffective(options: Pick<OptionsDocument, 'dateDocument'>, maintenant?: Date): string {
  const date = String(options.dateDocument ?? '').trim();
  return date !== '' ? date : dateDuJour(maintenant);
}

export function afficherLogo(structure: Structure): boolean {
  return structure.afficherLogo && Boolean(structure.logoDataUrl);
}

export interface ImagesSignature {
  signature?: string;
  cachet?: string;
}

/** The signature and stamp images to draw: each only when asked for and present. */
export function imagesSignature(structure: Structure): ImagesSignature {
  const images: ImagesSignature = {};
  if (structure.apposerSignature && structure.signatureDataUrl) images.signature = structure.signatureDataUrl;
  if (structure.apposerCachet && structure.cachetDataUrl) images.cachet = structure.cachetDataUrl;
  return images;
}

/** "Fait à <ville>, le <date>", with a blank to fill in by hand when the city is empty. */
export function texteFaitA(structure: Structure, date: string): string {
  const ville = String(structure.villeSignature ?? '').trim();
  return `Fait à ${ville !== '' ? ville : VILLE_VIDE}, le ${date}`;
}

export function fonctionSignataire(structure: Structure): string {
  const fonction = String(structure.signataireFonction ?? '').trim();
  return fonction !== '' ? fonction : FONCTION_PAR_DEFAUT;
}

/** Title and name joined by a space, empty parts skipped. */
export function nomSignataire(structure: Structure): string {
  return [structure.signataireTitre, structure.signataireNom]
    .map((p) => String(p ?? '').trim())
    .filter((p) => p !== '')
    .join(' ');
}

/** Right-hand header lines: mentions, reference and date, empty ones skipped. */
export function lignesEnteteDroite(options: OptionsDocument, date: string): string[] {
  const reference = String(options.reference ?? '').trim();
  return [
    String(options.structure.mentionsDroite ?? ''),
    reference !== '' ? `Réf. : ${reference}` : '',
    `Date : ${date}`,
  ].filter((l) => l.trim() !== '');
}

/** Left-hand header lines of the PDF: organisation name and levels, empty ones skipped. */
export function lignesEnteteGauche(structure: Structure): string[] {
  return [structure.nomOrganisme, ...(structure.niveaux ?? [])]
    .map((l) => String(l ?? ''))
    .filter((l) => l.trim() !== '');
}
