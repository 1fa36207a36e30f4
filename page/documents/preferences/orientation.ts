// Page orientation remembered per document kind, on this device only.
import type { Orientation, TypeDocument } from '../types';
import { CLE_ORIENTATION_DOCUMENTS } from '../../core/stockage/cles';
import { effacer, ecrireJson, lireObjet, type StockageSimple } from '../../core/stockage/stockage';
import { estOrientation, orientationDepuis } from '../../core/orientation';

export interface PreferencesOrientation {
  fiche: Orientation;
  liste: Orientation;
  vierge: Orientation;
  contrat: Orientation;
  /** The orientation most recently chosen for any kind. */
  derniere: Orientation;
}

export const TYPES_DOCUMENT: readonly TypeDocument[] = ['fiche', 'liste', 'vierge', 'contrat'];

export const LIBELLE_PORTRAIT = 'Portrait (A4 vertical)';
export const LIBELLE_PAYSAGE = 'Paysage (A4 horizontal)';

export function orientationRecommandee(type: TypeDocument): Orientation {
  return type === 'liste' || type === 'vierge' ? 'landscape' : 'portrait';
}

/** "Portrait (A4 vertical)" or "Paysage (A4 horizontal)". */
export function libelleOrientation(orientation: Orientation | undefined): string {
  return orientation === 'landscape' ? LIBELLE_PAYSAGE : LIBELLE_PORTRAIT;
}

/** "Portrait" or "Paysage". */
export function motOrientation(orientation: Orientation | undefined): string {
  return orientation === 'landscape' ? 'Paysage' : 'Portrait';
}

export function preferencesOrientationParDefaut(): PreferencesOrientation {
  return {
    fiche: orientationRecommandee('fiche'),
    liste: orientationRecommandee('liste'),
    vierge: orientationRecommandee('vierge'),
    contrat: orientationRecommandee('contrat'),
    derniere: 'portrait',
  };
}

/** Each field that is not exactly "portrait" or "landscape" falls back to its own default. */
export function nettoyerPreferencesOrientation(brut: unknown): PreferencesOrientation {
  const propre = preferencesOrientationParDefaut();
  if (typeof brut !== 'object' || brut === null || Array.isArray(brut)) return propre;
  const stocke = brut as Record<string, unknown>;
  for (const cle of [...TYPES_DOCUMENT, 'derniere'] as const) {
    const valeur = stocke[cle];
    if (estOrientation(valeur)) propre[cle] = valeur;
  }
  return propre;
}

export function lirePreferencesOrientation(stockage: StockageSimple | null): PreferencesOrientation {
  return nettoyerPreferencesOrientation(lireObjet(stockage, CLE_ORIENTATION_DOCUMENTS));
}

export function orientationPour(stockage: StockageSimple | null, type: TypeDocument): Orientation {
  return lirePreferencesOrientation(stockage)[type];
}

/** Sets the kind and `derniere`, writes the whole record and returns it, even when the write failed. */
export function enregistrerOrientation(
  stockage: StockageSimple | null,
  type: TypeDocument,
  orientation: Orientation,
): PreferencesOrientation {
  const choisie: Orientation = orientationDepuis(orientation);
  const preferences = { ...lirePreferencesOrientation(stockage), [type]: choisie, derniere: choisie };
  ecrireJson(stockage, CLE_ORIENTATION_DOCUMENTS, preferences);
  return preferences;
}

export function retablirOrientations(stockage: StockageSimple | null): PreferencesOrientation {
  effacer(stockage, CLE_ORIENTATION_DOCUMENTS);
  return preferencesOrientationParDefaut();
}
