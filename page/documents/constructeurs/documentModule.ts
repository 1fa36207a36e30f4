// The documents a module screen offers, from the data the screen hands over.
import type { DefinitionModule } from '../../core/catalogue';
import type { Fiche } from '../../core/store/fiche';
import type { Structure } from '../../core/structure';
import type { PreferencesAlignement } from '../preferences/alignement';
import type { OptionsDocument, Orientation } from '../types';
import { documentFiche } from './documentFiche';
import { documentListe } from './documentListe';
import { documentVierge, titreVierge } from './documentVierge';

export function titreFiche(module: Pick<DefinitionModule, 'objetCentral'>): string {
  return module.objetCentral;
}

export function titreListe(module: Pick<DefinitionModule, 'nom'>): string {
  return `État — ${module.nom}`;
}

export function titreSelection(module: Pick<DefinitionModule, 'nom'>, nombre: number): string {
  return `${module.nom} — Sélection (${nombre})`;
}

export type DemandeDocumentModule =
  | { type: 'fiche' | 'liste'; titre: string; cibles: readonly Fiche[] }
  | { type: 'vierge' };

export interface ContexteDocumentModule {
  module: DefinitionModule;
  structure: Structure;
  orientation: Orientation;
  preferences: PreferencesAlignement;
  maintenant?: Date;
}

/** A "fiche" request with exactly one record is a record sheet; any other is a table. */
export function documentModule(demande: DemandeDocumentModule, c: ContexteDocumentModule): OptionsDocument {
  if (demande.type === 'vierge') {
    return documentVierge({ module: c.module, structure: c.structure, orientation: c.orientation, maintenant: c.maintenant });
  }
  if (demande.type === 'fiche' && demande.cibles.length === 1) {
    return documentFiche({ ...c, fiche: demande.cibles[0], titre: demande.titre });
  }
  return documentListe({ ...c, fiches: demande.cibles, titre: demande.titre });
}

export { titreVierge };
