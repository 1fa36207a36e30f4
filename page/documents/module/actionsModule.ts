// Save, open and print of a module document, with the module screen's messages.
import type { DefinitionModule } from '../../core/catalogue';
import type { DemandeDocumentModule } from '../constructeurs/documentModule';
import { messageErreurExport, messageErreurImpression, messageExportModule, messageImpressionModule } from '../messages';
import { nomFichierModule, nomFichierVierge } from '../nomsFichiers';
import { enregistrerPdf, imprimerDocument } from '../sorties/sorties';
import type { OptionsDocument, TypeDocument } from '../types';

export function typeDemande(demande: DemandeDocumentModule): Exclude<TypeDocument, 'contrat'> {
  return demande.type;
}

/** "module1-portrait-<ms>.pdf", or "fiche-vierge-module1-landscape-<ms>.pdf" for a blank form. */
export function nomFichierDemande(config: DefinitionModule, demande: DemandeDocumentModule, document: OptionsDocument, instantMs = Date.now()): string {
  return demande.type === 'vierge'
    ? nomFichierVierge(config.id, document.orientation, instantMs)
    : nomFichierModule(config.id, document.orientation, instantMs);
}

export async function enregistrerDocumentModule(
  config: DefinitionModule,
  demande: DemandeDocumentModule,
  document: OptionsDocument,
  ouvrirApres: boolean,
): Promise<string> {
  try {
    const r = await enregistrerPdf(document, nomFichierDemande(config, demande, document), ouvrirApres);
    return messageExportModule(r, document.orientation);
  } catch (erreur) {
    return messageErreurExport(erreur);
  }
}

export async function imprimerDocumentModule(document: OptionsDocument): Promise<string> {
  try {
    const r = await imprimerDocument(document);
    return messageImpressionModule(r, document.orientation);
  } catch (erreur) {
    return messageErreurImpression(erreur);
  }
}

/** A document about exactly one record shares that record's summary. */
export function ficheUnique(demande: DemandeDocumentModule) {
  return demande.type !== 'vierge' && demande.cibles.length === 1 ? demande.cibles[0] : null;
}
