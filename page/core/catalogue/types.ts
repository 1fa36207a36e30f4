// Shape of the business module catalogue: static data compiled into the page.

export type TypeChamp = 'texte' | 'date' | 'select' | 'statut' | 'entier' | 'montant' | 'textarea' | 'calcule';

export const TYPES_CHAMP: readonly TypeChamp[] = [
  'texte',
  'date',
  'select',
  'statut',
  'entier',
  'montant',
  'textarea',
  'calcule',
];

/** Value of one field in a record: text, or a number for "entier", "montant" and "calcule". */
export type ValeurChamp = string | number;

/** The values of a record as read from the store, a form or a CSV row (other keys may be present). */
export type ValeursEnregistrement = Readonly<Record<string, unknown>>;

export interface Champ {
  cle: string;
  libelle: string;
  type: TypeChamp;
  obligatoire?: boolean;
  court?: boolean;
  /** Choices of a "select" or "statut" field, in display order. */
  options?: readonly string[];
  /** Value proposed for a new record. */
  auto?: () => ValeurChamp;
  /** Formula of a "calcule" field. */
  calcule?: (valeurs: ValeursEnregistrement) => number;
}

export type SensTri = 'asc' | 'desc';

export interface TriDefaut {
  colonne: string;
  sens: SensTri;
}

export interface Indicateur {
  libelle: string;
  estMontant?: boolean;
  formule: (enregistrements: readonly ValeursEnregistrement[]) => number;
}

export interface DocumentModule {
  id: string;
  nom: string;
  format: 'A4';
  signable: boolean;
}

export type IdModule = 'module1' | 'module2' | 'module3' | 'module4' | 'module5';

export interface DefinitionModule {
  id: IdModule;
  nom: string;
  nomCourt: string;
  /** Name of one of the interface's icons (the icon set checks every module's). */
  icone: string;
  table: string;
  objetCentral: string;
  /** Form order. */
  champs: readonly Champ[];
  /** The six list columns; the first is the record's reference. */
  colonnes: readonly string[];
  triDefaut: TriDefaut;
  indicateurs: readonly Indicateur[];
  documents: readonly DocumentModule[];
  /** Empty for every module of this catalogue. */
  parametres: readonly unknown[];
  /**
   * Money in and out of the listed records, for a module whose records are movements in both
   * directions (the line under a list's totals row); absent elsewhere.
   */
  repartitionSens?: (enregistrements: readonly ValeursEnregistrement[]) => { entrees: number; sorties: number; solde: number };
  /** Example value sets, calculated fields already computed. */
  exemples: readonly Readonly<Record<string, ValeurChamp>>[];
}
