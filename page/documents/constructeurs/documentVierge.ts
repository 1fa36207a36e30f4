// The blank paper form: numbered empty rows to fill in by hand in the field, then type in.
import type { DefinitionModule } from '../../core/catalogue';
import { dateDuJour } from '../../core/dates';
import type { Structure } from '../../core/structure';
import { geometrieA4 } from '../geometrie';
import type { OptionsDocument, Orientation } from '../types';

export const SOUS_TITRE_VIERGE = "Registre papier de terrain à reporter sans doublon dans l'application";

export function titreVierge(module: Pick<DefinitionModule, 'nom'>): string {
  return `Fiche de saisie vierge — ${module.nom}`;
}

export interface ParametresVierge {
  module: DefinitionModule;
  structure: Structure;
  /** The caller passes the stored orientation of blank forms unless the user chose another. */
  orientation: Orientation;
  maintenant?: Date;
}

export function documentVierge(p: ParametresVierge): OptionsDocument {
  const g = geometrieA4(p.orientation);
  const champs = p.module.champs.filter((c) => c.type !== 'calcule').slice(0, g.maxChampsVierge);
  const nombreLignes = p.orientation === 'landscape' ? 10 : 12;
  return {
    titre: titreVierge(p.module),
    sousTitre: SOUS_TITRE_VIERGE,
    dateDocument: dateDuJour(p.maintenant),
    structure: p.structure,
    orientation: p.orientation,
    entetes: ['Repère', ...champs.map((c) => c.libelle), 'Reporté', 'Réf. app'],
    lignes: Array.from({ length: nombreLignes }, (_, k) => [String(k + 1), ...champs.map(() => ''), '[ ]', '']),
    signable: false,
  };
}
