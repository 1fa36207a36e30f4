// What the module screen's document tools share: the open viewer and the stored orientations.
import { createContext, useContext } from 'react';
import type { DefinitionModule } from '../../core/catalogue';
import type { Fiche } from '../../core/store/fiche';
import type { DemandeDocumentModule } from '../constructeurs/documentModule';
import type { PreferencesOrientation } from '../preferences/orientation';
import type { Orientation, TypeDocument } from '../types';
import type { ControleAlignement } from './useAlignementModule';

export interface OuvertureDocument {
  config: DefinitionModule;
  demande: DemandeDocumentModule;
  /** Shows an outcome in the module's information banner. */
  afficherMessage(texte: string): void;
  partagerFiche(fiche: Fiche): void;
}

export interface DocumentsModule {
  orientations: PreferencesOrientation;
  changerOrientation(type: TypeDocument, orientation: Orientation): void;
  /** Opens the viewer on the document. */
  ouvrir(o: OuvertureDocument): void;
  /** Prints the document without the viewer. */
  imprimer(o: OuvertureDocument): Promise<void>;
  alignement: ControleAlignement;
}

export const ContexteDocumentsModule = createContext<DocumentsModule | null>(null);

export function useDocumentsModule(): DocumentsModule {
  const d = useContext(ContexteDocumentsModule);
  if (!d) throw new Error('Documents du module absents');
  return d;
}
