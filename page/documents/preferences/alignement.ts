// Table cell alignment and spacing, per business module, on this device only.
import type { AlignementCellule, AlignementH, AlignementPartiel, AlignementV, Densite } from '../types';
import { CLE_ALIGNEMENT_TABLEAUX } from '../../core/stockage/cles';
import { ecrireJson, lireObjet, type StockageSimple } from '../../core/stockage/stockage';

function estObjet(valeur: unknown): valeur is Record<string, unknown> {
  return typeof valeur === 'object' && valeur !== null && !Array.isArray(valeur);
}

export interface PreferencesAlignement {
  densiteGlobale: Densite;
  /** Whole-column overrides, by field key (heading and body cells). */
  colonnes: Record<string, AlignementPartiel>;
  /** One-cell overrides, by `cleCellule`. */
  cellules: Record<string, AlignementPartiel>;
}

/** Row id of the heading cells in cell keys. */
export const LIGNE_ENTETE = '__header__';

export const ALIGNEMENTS_H: readonly AlignementH[] = ['left', 'center', 'right'];
export const ALIGNEMENTS_V: readonly AlignementV[] = ['top', 'middle', 'bottom'];
export const DENSITES: readonly Densite[] = ['compact', 'normal', 'confort'];

export const estAlignementH = (v: unknown): v is AlignementH => ALIGNEMENTS_H.includes(v as AlignementH);
export const estAlignementV = (v: unknown): v is AlignementV => ALIGNEMENTS_V.includes(v as AlignementV);
export const estDensite = (v: unknown): v is Densite => DENSITES.includes(v as Densite);

export function cleCellule(ligne: string, cleChamp: string): string {
  return `${ligne}::${cleChamp}`;
}

export function preferencesAlignementParDefaut(): PreferencesAlignement {
  return { densiteGlobale: 'normal', colonnes: {}, cellules: {} };
}

/** Keeps only the members with an allowed value; undefined when none is left. */
export function nettoyerPartiel(brut: unknown): AlignementPartiel | undefined {
  if (!estObjet(brut)) return undefined;
  const propre: AlignementPartiel = {};
  if (estAlignementH(brut.h)) propre.h = brut.h;
  if (estAlignementV(brut.v)) propre.v = brut.v;
  if (estDensite(brut.pad)) propre.pad = brut.pad;
  return Object.keys(propre).length > 0 ? propre : undefined;
}

function nettoyerSurcharges(brut: unknown): Record<string, AlignementPartiel> {
  if (!estObjet(brut)) return {};
  const entrees: [string, AlignementPartiel][] = [];
  for (const [cle, valeur] of Object.entries(brut)) {
    const propre = nettoyerPartiel(valeur);
    if (propre) entrees.push([cle, propre]);
  }
  // fromEntries defines own properties, so a stored "__proto__" key stays a plain key.
  return Object.fromEntries(entrees);
}

export function nettoyerPreferencesAlignement(brut: unknown): PreferencesAlignement {
  if (!estObjet(brut)) return preferencesAlignementParDefaut();
  return {
    densiteGlobale: estDensite(brut.densiteGlobale) ? brut.densiteGlobale : 'normal',
    colonnes: nettoyerSurcharges(brut.colonnes),
    cellules: nettoyerSurcharges(brut.cellules),
  };
}

function lireTout(stockage: StockageSimple | null): Record<string, unknown> {
  return lireObjet(stockage, CLE_ALIGNEMENT_TABLEAUX) ?? {};
}

function ecrireModule(stockage: StockageSimple | null, moduleId: string, preferences: PreferencesAlignement): void {
  const tout = Object.fromEntries(Object.entries(lireTout(stockage)).filter(([cle]) => cle !== moduleId));
  ecrireJson(stockage, CLE_ALIGNEMENT_TABLEAUX, Object.fromEntries([...Object.entries(tout), [moduleId, preferences]]));
}

export function lirePreferencesAlignement(stockage: StockageSimple | null, moduleId: string): PreferencesAlignement {
  const tout = lireTout(stockage);
  return nettoyerPreferencesAlignement(Object.hasOwn(tout, moduleId) ? tout[moduleId] : undefined);
}

/** Cleans the record, replaces the module's entry and returns the cleaned record. */
export function enregistrerPreferencesAlignement(
  stockage: StockageSimple | null,
  moduleId: string,
  preferences: PreferencesAlignement,
): PreferencesAlignement {
  const propre = nettoyerPreferencesAlignement(preferences);
  ecrireModule(stockage, moduleId, propre);
  return propre;
}

export function reinitialiserAlignement(stockage: StockageSimple | null, moduleId: string): PreferencesAlignement {
  return enregistrerPreferencesAlignement(stockage, moduleId, preferencesAlignementParDefaut());
}

function fusionner(
  surcharges: Record<string, AlignementPartiel>,
  cle: string,
  partiel: AlignementPartiel,
): Record<string, AlignementPartiel> {
  const avant = Object.hasOwn(surcharges, cle) ? surcharges[cle] : {};
  const apres = nettoyerPartiel({ ...avant, ...partiel });
  const autres = Object.entries(surcharges).filter(([c]) => c !== cle);
  return Object.fromEntries(apres ? [...autres, [cle, apres]] : autres);
}

/** Merges into the cell's override; members not given are kept. The caller stores the result. */
export function alignerCellule(
  preferences: PreferencesAlignement,
  ligne: string,
  cleChamp: string,
  partiel: AlignementPartiel,
): PreferencesAlignement {
  return { ...preferences, cellules: fusionner(preferences.cellules, cleCellule(ligne, cleChamp), partiel) };
}

export function alignerColonne(
  preferences: PreferencesAlignement,
  cleChamp: string,
  partiel: AlignementPartiel,
): PreferencesAlignement {
  return { ...preferences, colonnes: fusionner(preferences.colonnes, cleChamp, partiel) };
}

export function changerDensite(preferences: PreferencesAlignement, densite: Densite): PreferencesAlignement {
  return { ...preferences, densiteGlobale: estDensite(densite) ? densite : 'normal' };
}

const NUMERIQUE_CALCULE = [
  'total', 'reste', 'valeur', 'montant', 'cout', 'recette', 'solde', 'net', 'brut', 'prix', 'part', 'ecart',
  'arriere', 'avance', 'moyenne', 'note', 'taux', 'qte', 'quantite', 'nb', 'nombre',
];
const NUMERIQUE_AUTRE = [
  'montant', 'prix', 'total', 'reste', 'solde', 'tarif', 'cout', 'recette', 'salaire', 'frais', 'ecolage',
  'acompte', 'versement', 'qte', 'quantite', 'moyenne',
];
const DEBUTS_CENTRES = [
  'code', 'ref', 'reference', 'numero', 'num', 'matricule', 'immatriculation', 'prefixe', 'identifiant',
];
const CONTIENT_CENTRE = ['date', 'statut', 'etat'];

/** Numbers to the right; dates, statuses and reference codes centred; everything else to the left. */
export function alignementParDefaut(cleChamp: string, typeChamp: string): AlignementH {
  const t = String(typeChamp ?? '').toLowerCase();
  const k = String(cleChamp ?? '').toLowerCase();
  const numerique =
    t === 'montant' || t === 'decimal' || t === 'entier'
      ? true
      : t === 'calcule'
        ? NUMERIQUE_CALCULE.some((m) => k.includes(m))
        : NUMERIQUE_AUTRE.some((m) => k.includes(m));
  if (numerique) return 'right';
  const k0 = k.trim();
  if (
    t === 'date' ||
    t === 'statut' ||
    DEBUTS_CENTRES.some((m) => k0.startsWith(m)) ||
    /^id(?![a-z0-9])/.test(k0) ||
    CONTIENT_CENTRE.some((m) => k.includes(m))
  ) {
    return 'center';
  }
  return 'left';
}

function surcharge(surcharges: Record<string, AlignementPartiel>, cle: string): AlignementPartiel {
  return Object.hasOwn(surcharges, cle) ? surcharges[cle] : {};
}

/** Cell override, else column override, else the field's default / "middle" / the module's spacing. */
export function alignementEffectif(
  preferences: PreferencesAlignement,
  ligne: string,
  cleChamp: string,
  typeChamp: string,
): AlignementCellule {
  const cellule = surcharge(preferences.cellules, cleCellule(ligne, cleChamp));
  const colonne = surcharge(preferences.colonnes, cleChamp);
  return {
    h: cellule.h ?? colonne.h ?? alignementParDefaut(cleChamp, typeChamp),
    v: cellule.v ?? colonne.v ?? 'middle',
    pad: cellule.pad ?? colonne.pad ?? (estDensite(preferences.densiteGlobale) ? preferences.densiteGlobale : 'normal'),
  };
}

export function nombreReglagesAlignement(preferences: PreferencesAlignement): number {
  return (
    Object.keys(preferences.cellules).length +
    Object.keys(preferences.colonnes).length +
    (preferences.densiteGlobale !== 'normal' ? 1 : 0)
  );
}
