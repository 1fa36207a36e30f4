// The first-start form in progress, kept across a closed window (never the PIN).
import { effacer, ecrire, lire, type StockageSimple } from '../affichage/stockage';

export const CLE_BROUILLON_INITIALISATION = 'talvor-assistant-draft-v1';

export interface BrouillonInitialisation {
  etape: 1 | 2;
  identifiant: string;
  nomOrganisme: string;
  paysCode: string;
  villeSignature: string;
  signataireNom: string;
  signataireFonction: string;
}

export const BROUILLON_VIERGE: BrouillonInitialisation = {
  etape: 1,
  identifiant: 'proprietaire',
  nomOrganisme: '',
  paysCode: 'CG',
  villeSignature: 'Brazzaville',
  signataireNom: '',
  signataireFonction: 'Le Directeur',
};

const texte = (v: unknown, defaut: string): string => (typeof v === 'string' ? v : defaut);

export function lireBrouillon(stockage: StockageSimple | null): BrouillonInitialisation {
  const brut = lire(stockage, CLE_BROUILLON_INITIALISATION);
  if (!brut) return { ...BROUILLON_VIERGE };
  try {
    const o = JSON.parse(brut) as Record<string, unknown>;
    if (!o || typeof o !== 'object') return { ...BROUILLON_VIERGE };
    const v = BROUILLON_VIERGE;
    return {
      etape: o.etape === 2 ? 2 : 1,
      identifiant: texte(o.identifiant, v.identifiant),
      nomOrganisme: texte(o.nomOrganisme, v.nomOrganisme),
      paysCode: texte(o.paysCode, v.paysCode),
      villeSignature: texte(o.villeSignature, v.villeSignature),
      signataireNom: texte(o.signataireNom, v.signataireNom),
      signataireFonction: texte(o.signataireFonction, v.signataireFonction),
    };
  } catch {
    return { ...BROUILLON_VIERGE };
  }
}

export function enregistrerBrouillon(stockage: StockageSimple | null, b: BrouillonInitialisation): void {
  ecrire(stockage, CLE_BROUILLON_INITIALISATION, JSON.stringify(b));
}

export function effacerBrouillon(stockage: StockageSimple | null): void {
  effacer(stockage, CLE_BROUILLON_INITIALISATION);
}

/** The first refusal of the form, or null when it may be submitted. */
export function erreurInitialisation(identifiant: string, pin: string): string | null {
  if (identifiant.trim() === '') return "L'identifiant Propriétaire est obligatoire.";
  if (!/^\d{6}$/.test(pin)) return 'Le code PIN doit comporter exactement 6 chiffres.';
  return null;
}

export const chiffresSeulement = (v: string, max = 6): string => v.replace(/\D/g, '').slice(0, max);
