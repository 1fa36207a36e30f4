// Labels, hints, placeholders and estimated label widths of the form fields.
import { estChampMonetaire } from './monetaire';
import type { Champ } from './types';

export interface PresentationChamp {
  /** Label as shown (the form adds " *" to a required field). */
  label: string;
  labelComplet: string;
  placeholder: string;
  hint: string;
  tooltip: string;
  /** Width in em of the label as shown, " *" included when required. */
  largeurEmEstimee: number;
  /** May share a row with one other field on a phone. */
  compatibleDemiColonne: boolean;
  /** May share a row with two other fields on a phone. */
  compatibleTiersColonne: boolean;
}

export const MARQUE_OBLIGATOIRE = ' *';
export const EXEMPLE_TELEPHONE = '+242 06 123 45 67';

const LARGEUR_DEMI_MAX = 9.6;
const LARGEUR_TIERS_MAX = 6.8;
const OPTION_DEMI_MAX = 24;

// Character widths in hundredths of an em, summed as integers so that rounding is exact.
const LARGES = new Set(['M', 'W', '@', '#', '%']);
const MAJUSCULES = /^[A-ZÀÂÄÇÉÈÊËÎÏÔÖÙÛÜ]$/;
const MOYENS = new Set(['m', 'w']);
const ETROITS = new Set(['i', 'l', 'I', '1', '!', '.', ',', ';', ':', "'", '’', '|', '(', ')', '[', ']', ' ']);
const SERRES = new Set(['f', 'r', 't', 'j', '-', '/']);

function largeurCaractere(c: string): number {
  if (LARGES.has(c)) return 90;
  if (MAJUSCULES.test(c)) return 66;
  if (MOYENS.has(c)) return 76;
  if (ETROITS.has(c)) return 31;
  if (SERRES.has(c)) return 41;
  return 54;
}

/** Estimated width in em of a text in the form's label font, rounded to two decimals. */
export function largeurEmTexte(texte: string): number {
  let centiemes = 0;
  for (const c of texte) centiemes += largeurCaractere(c);
  return centiemes / 100;
}

const ECHEC_TEXTE_COURT = [
  'nom_complet', 'conducteur_nom', 'client_nom', 'patient_nom', 'beneficiaire', 'prestataire',
  'fournisseur', 'adresse', 'designation', 'intitule', 'objet', 'motif', 'marque_modele',
  'conditions', 'observations', 'commentaire', 'description', 'historique', 'circonstances',
];
const DEBUTS_TEXTE_COURT = [
  'code', 'ref', 'reference', 'numero', 'num', 'matricule', 'immatriculation', 'plaque', 'permis',
  'chassis', 'telephone', 'tel', 'whatsapp', 'heure', 'creneau', 'ville', 'commune', 'quartier',
  'lieu', 'salle', 'lot', 'categorie', 'serie', 'session', 'genre', 'sexe', 'civilite', 'pin',
];
const CONTIENT_TEXTE_COURT = [
  'telephone', 'tel', 'whatsapp', 'immatriculation', 'permis', 'heure', 'code', 'numero', 'matricule',
];
const TELEPHONE = ['telephone', 'tel', 'whatsapp'];
const PARENTHESES_DEVISE = new Set(['fcfa', 'xaf', 'xof', 'cdf', 'auto']);

/** A text field whose key names a telephone number (telephone keyboard, phone placeholder). */
export function estChampTelephone(cle: string): boolean {
  const k = String(cle ?? '').toLowerCase();
  return TELEPHONE.some((m) => k.includes(m));
}

function texteCourt(champ: Champ): boolean {
  const k = champ.cle.toLowerCase();
  if (ECHEC_TEXTE_COURT.some((m) => k.includes(m))) return false;
  return (
    champ.auto !== undefined ||
    DEBUTS_TEXTE_COURT.some((m) => k.startsWith(m)) ||
    CONTIENT_TEXTE_COURT.some((m) => k.includes(m)) ||
    champ.court === true
  );
}

function typeCompatibleDemi(champ: Champ): boolean {
  switch (champ.type) {
    case 'date':
    case 'montant':
    case 'entier':
    case 'calcule':
    case 'statut':
      return true;
    case 'select':
      return (champ.options ?? []).every((o) => [...o].length <= OPTION_DEMI_MAX);
    case 'texte':
      return texteCourt(champ);
    default:
      return false;
  }
}

function premiereMajuscule(texte: string): string {
  return texte.charAt(0).toUpperCase() + texte.slice(1);
}

function hintChamp(champ: Champ, labelComplet: string, label: string, monetaire: boolean): string {
  const parenthese = /\(([^)]*)\)/.exec(labelComplet);
  const interieur = parenthese ? parenthese[1].trim() : '';
  if (interieur !== '' && !PARENTHESES_DEVISE.has(interieur.toLowerCase())) return premiereMajuscule(interieur);
  if (monetaire) return 'Chiffres uniquement (espaces auto)';
  if (champ.type === 'calcule') return 'Calcul automatique en temps réel';
  if (champ.type === 'select' || champ.type === 'statut') return 'Choisir une option';
  if (champ.type === 'textarea') return 'Notes facultatives';
  return `Renseigner : ${label.toLowerCase()}`;
}

function placeholderChamp(champ: Champ, label: string, monetaire: boolean): string {
  if (monetaire) return 'Ex. 25 000';
  if (champ.type === 'entier') return 'Ex. 1';
  if (estChampTelephone(champ.cle)) return EXEMPLE_TELEPHONE;
  if (champ.type === 'textarea') return 'Précisions ou notes (facultatif)';
  return `Saisir ${label.toLowerCase()}`;
}

export function presentationChamp(champ: Champ, devise = 'FCFA'): PresentationChamp {
  const labelComplet = String(champ.libelle ?? '').trim() || champ.cle;
  const monetaire = estChampMonetaire(champ.cle, champ.type);
  const label = monetaire ? `${labelComplet} (${devise})` : labelComplet;
  const largeurEmEstimee = largeurEmTexte(champ.obligatoire ? label + MARQUE_OBLIGATOIRE : label);
  const compatibleDemiColonne = largeurEmEstimee <= LARGEUR_DEMI_MAX && typeCompatibleDemi(champ);
  const numerique = champ.type === 'entier' || champ.type === 'montant' || champ.type === 'calcule';
  const compatibleTiersColonne = compatibleDemiColonne && numerique && largeurEmEstimee <= LARGEUR_TIERS_MAX;
  const hint = hintChamp(champ, labelComplet, label, monetaire);
  return {
    label,
    labelComplet,
    placeholder: placeholderChamp(champ, label, monetaire),
    hint,
    tooltip: `${labelComplet} — ${hint}`,
    largeurEmEstimee,
    compatibleDemiColonne,
    compatibleTiersColonne,
  };
}

/** Presentation of every field of a form, by field key. */
export function libellesOptimises(champs: readonly Champ[], devise = 'FCFA'): Record<string, PresentationChamp> {
  const resultat: Record<string, PresentationChamp> = {};
  for (const champ of champs) resultat[champ.cle] = presentationChamp(champ, devise);
  return resultat;
}
