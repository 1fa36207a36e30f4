// Names under which documents are saved or shared.
import type { Orientation } from './types';
import { orientationDepuis } from '../core/orientation';

/** Adds ".pdf" unless the name already ends with it. */
export function avecExtensionPdf(nom: string): string {
  const texte = String(nom ?? '');
  return texte.toLowerCase().endsWith('.pdf') ? texte : `${texte}.pdf`;
}

/** Module sheets and lists: "module1-portrait-1796151326333.pdf". */
export function nomFichierModule(moduleId: string, orientation: Orientation | undefined, instantMs: number): string {
  return `${moduleId}-${orientationDepuis(orientation)}-${Math.trunc(instantMs)}.pdf`;
}

/** Blank forms: "fiche-vierge-module1-landscape-1796151331056.pdf". */
export function nomFichierVierge(moduleId: string, orientation: Orientation | undefined, instantMs: number): string {
  return `fiche-vierge-${moduleId}-${orientationDepuis(orientation)}-${Math.trunc(instantMs)}.pdf`;
}

/** Shared from the viewer: "module1-landscape.pdf" / "fiche-vierge-module1-landscape.pdf". */
export function nomPartageModule(moduleId: string, orientation: Orientation | undefined, vierge: boolean): string {
  return `${vierge ? 'fiche-vierge-' : ''}${moduleId}-${orientationDepuis(orientation)}.pdf`;
}

/** Reports of the other screens: "<base>-<orientation>.pdf", no time. */
export function nomFichierRapport(base: string, orientation: Orientation | undefined): string {
  return `${base}-${orientationDepuis(orientation)}.pdf`;
}

/** Shared without a name of its own. */
export function nomPartageParDefaut(orientation: Orientation | undefined): string {
  return `document-talvor-${orientationDepuis(orientation)}.pdf`;
}

export const BASE_SYNTHESE = 'Synthese-vxq';
export const BASE_JOURNAL = 'Journal-Audit-SHA256-vxq';
export const BASE_EQUIPE = 'Equipe-WiFi-vxq';
