// The organisation settings ("structure"): identity printed on every document.
import { mentionsPays, paysParCode } from './pays';

export interface Structure {
  nomOrganisme: string;
  niveaux: string[];
  paysCode: string;
  devise: string;
  mentionsDroite: string;
  villeSignature: string;
  signataireTitre: string;
  signataireNom: string;
  signataireFonction: string;
  afficherLogo: boolean;
  apposerSignature: boolean;
  apposerCachet: boolean;
  logoDataUrl?: string;
  signatureDataUrl?: string;
  cachetDataUrl?: string;
}

export const STRUCTURE_DEFAUT: Readonly<Structure> = Object.freeze({
  nomOrganisme: 'Mon Entreprise',
  niveaux: [],
  paysCode: 'CG',
  devise: 'FCFA',
  mentionsDroite: 'République du Congo\nDevise : FCFA (XAF)',
  villeSignature: 'Brazzaville',
  signataireTitre: '',
  signataireNom: '',
  signataireFonction: 'Le Responsable',
  afficherLogo: false,
  apposerSignature: false,
  apposerCachet: false,
});

const TEXTES = [
  'nomOrganisme',
  'paysCode',
  'devise',
  'mentionsDroite',
  'villeSignature',
  'signataireTitre',
  'signataireNom',
  'signataireFonction',
] as const;
const DRAPEAUX = ['afficherLogo', 'apposerSignature', 'apposerCachet'] as const;
const IMAGES = ['logoDataUrl', 'signatureDataUrl', 'cachetDataUrl'] as const;

/**
 * Stored (or received) settings merged over the defaults. A value of the wrong type keeps its
 * default, so a damaged record or a foreign file cannot put a number where a screen expects text;
 * images are kept only as image data URLs.
 */
export function normaliserStructure(brut: unknown): Structure {
  const s: Structure = { ...STRUCTURE_DEFAUT, niveaux: [] };
  if (typeof brut !== 'object' || brut === null || Array.isArray(brut)) return s;
  const b = brut as Record<string, unknown>;
  for (const cle of TEXTES) if (typeof b[cle] === 'string') s[cle] = b[cle] as string;
  for (const cle of DRAPEAUX) if (typeof b[cle] === 'boolean') s[cle] = b[cle] as boolean;
  for (const cle of IMAGES) {
    const v = b[cle];
    if (typeof v === 'string' && v.startsWith('data:image/')) s[cle] = v;
  }
  if (Array.isArray(b.niveaux)) s.niveaux = b.niveaux.filter((n): n is string => typeof n === 'string');
  return s;
}

/** Choosing a country: its code, its currency label and its header mentions (replacing hand-written ones). */
export function appliquerPays(structure: Structure, code: string): Structure {
  const p = paysParCode(code);
  return { ...structure, paysCode: p.code, devise: p.deviseAffichee, mentionsDroite: mentionsPays(p) };
}
