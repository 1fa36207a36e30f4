// What the training and help screens show through the documents feature: a text document (evaluation
// subject, correction, user guide) and an official title (certificate, diploma) in the A4 viewer. The
// documents feature provides the viewers, the shell hands them to the screens; the screens only build
// the content.
import type { ComponentType } from 'react';
import type { Orientation } from '../core/orientation';
import type { Structure } from '../core/structure/structure';

/** One section of an A4 document: a title, paragraphs, optional bullet points and frame. */
export interface SectionA4 {
  titre: string;
  paragraphes: string[];
  points?: string[];
  /** "simple": grey frame; "juridique": gold frame; absent: no frame. */
  encadre?: 'simple' | 'juridique';
}

/** A document made of sections only, in the organisation's own layout, never signed. */
export interface ContenuA4 {
  titre: string;
  sousTitre: string;
  reference: string;
  /** JJ/MM/AAAA */
  dateDocument: string;
  sections: SectionA4[];
}

/** Sentences shown after the viewer's actions when the operation itself gives none. */
export interface MessagesApercu {
  impression: string;
  enregistre: string;
  ouvert: string;
  /** When the print or the PDF fails without a message of its own. */
  impressionImpossible?: string;
  exportImpossible?: string;
}

export interface ProprietesApercuContenu {
  contenu: ContenuA4;
  structure: Structure;
  /** Saved, opened and shared under this name, whatever the orientation. */
  nomFichier: string;
  messages: MessagesApercu;
  onFermer(): void;
}

/** Every fixed text of an official title around its body. */
export interface TextesTitre {
  marque: string;
  slogan: string;
  ligneContact: string;
  reference: string;
  reussite: string;
  delivrance: string;
  titre: string;
  decerneA: string;
  apprenant: string;
  faitA: string;
  pourEditeur: string;
  fonctionSignataire: string;
  nomSignataire: string;
  piedGauche: string;
  piedDroit: string;
}

/** A certificate or the diploma, every text already composed, as the documents feature prints it. */
export interface TitreImprimable {
  textes: TextesTitre;
  /** The body sentence as each medium words it. */
  corps: { pdf: string; impression: string; visualiseur: string };
  /** The summary table: label, value. */
  lignes: [string, string][];
  reference: string;
  dateReussite: string;
  dateDelivrance: string;
  orientation: Orientation;
  nomFichier: string;
}

export interface ProprietesApercuTitre {
  titre: TitreImprimable;
  messages: MessagesApercu;
  onFermer(): void;
}

export interface ApercusDocuments {
  Contenu: ComponentType<ProprietesApercuContenu>;
  Titre: ComponentType<ProprietesApercuTitre>;
}
