// The description of one A4 document, shared by the viewer, the PDF builder and the print page.
import type { Structure } from '../core/structure';
import type { Orientation } from '../core/orientation';
import type { SectionA4 } from '../ui/documentsFormation';

export type { Orientation };

/** Kinds of document whose orientation is remembered. */
export type TypeDocument = 'fiche' | 'liste' | 'vierge' | 'contrat';

export type AlignementH = 'left' | 'center' | 'right';
export type AlignementV = 'top' | 'middle' | 'bottom';
export type Densite = 'compact' | 'normal' | 'confort';

/** Any of the three members of a cell's layout; absent members fall back to the column or module. */
export interface AlignementPartiel {
  h?: AlignementH;
  v?: AlignementV;
  pad?: Densite;
}

/** The effective layout of one cell, always complete. */
export interface AlignementCellule {
  h: AlignementH;
  v: AlignementV;
  pad: Densite;
}

export interface PaireFiche {
  libelle: string;
  valeur: string;
  /** An amount: emphasised and right-aligned. */
  estMontant: boolean;
  /** The box spans the whole width. */
  pleineLargeur: boolean;
}

/** A titled section of paragraphs and points (one definition, shared with the training documents). */
export type SectionDocument = SectionA4;

export interface OptionsDocument {
  titre: string;
  sousTitre?: string;
  reference?: string;
  /** JJ/MM/AAAA; today's date when empty. */
  dateDocument: string;
  structure: Structure;
  orientation?: Orientation;
  pairesFiche?: PaireFiche[];
  /** An amount written in French words, printed in a framed line. */
  mentionSommeEnLettres?: string;
  /** Table headings; empty when the document has no table. */
  entetes: string[];
  /** Table body, already formatted for display. */
  lignes: string[][];
  ligneTotaux?: string[];
  /** One line under the totals row, across the whole table (money in and out of a movements list). */
  ligneRepartition?: string;
  /** One per column: the fallback horizontal alignment. */
  alignements?: AlignementH[];
  alignementsEntetes?: AlignementPartiel[];
  /** Same shape as `lignes`. */
  alignementsCellules?: AlignementPartiel[][];
  densiteTableau?: Densite;
  sections?: SectionDocument[];
  /** Whether the signature block is drawn; the PDF and print builders treat a missing value as false. */
  signable?: boolean;
}

/** The publisher's official layout of the viewer, used by training certificates and the diploma. */
export interface ModeOfficielTalvor {
  apprenant: string;
  corpsTexte: string;
  dateReussite: string;
}
