// The first-start form in progress, kept across a closed window so that it reopens at the same step
// with the same fields. Never the PIN: only the fields listed here reach storage.
import { CLE_BROUILLON_INITIALISATION } from '../stockage/cles';
import { effacer, ecrireJson, lireObjet, type StockageSimple } from '../stockage/stockage';

export interface BrouillonInitialisation {
  etape: 1 | 2;
  identifiant: string;
  nomOrganisme: string;
  paysCode: string;
  villeSignature: string;
  signataireNom: string;
  signataireFonction: string;
}

/** The form as it first opens. */
export const BROUILLON_VIERGE: Readonly<BrouillonInitialisation> = Object.freeze({
  etape: 1,
  identifiant: 'proprietaire',
  nomOrganisme: '',
  paysCode: 'CG',
  villeSignature: 'Brazzaville',
  signataireNom: '',
  signataireFonction: 'Le Directeur',
});

const CHAMPS_TEXTE = ['identifiant', 'nomOrganisme', 'paysCode', 'villeSignature', 'signataireNom', 'signataireFonction'] as const;

/** The saved form; the blank form when there is none or it cannot be read, field by field. */
export function lireBrouillonInitialisation(stockage: StockageSimple | null): BrouillonInitialisation {
  const brut = lireObjet(stockage, CLE_BROUILLON_INITIALISATION);
  const brouillon: BrouillonInitialisation = { ...BROUILLON_VIERGE };
  if (!brut) return brouillon;
  brouillon.etape = brut.etape === 2 ? 2 : 1;
  for (const cle of CHAMPS_TEXTE) if (typeof brut[cle] === 'string') brouillon[cle] = brut[cle] as string;
  return brouillon;
}

/** Saves the form in progress: the step and the listed text fields, nothing else (a PIN never). */
export function enregistrerBrouillonInitialisation(stockage: StockageSimple | null, b: BrouillonInitialisation): void {
  const propre: Record<string, unknown> = { etape: b.etape === 2 ? 2 : 1 };
  for (const cle of CHAMPS_TEXTE) propre[cle] = String(b[cle] ?? '');
  ecrireJson(stockage, CLE_BROUILLON_INITIALISATION, propre);
}

export function effacerBrouillonInitialisation(stockage: StockageSimple | null): void {
  effacer(stockage, CLE_BROUILLON_INITIALISATION);
}
