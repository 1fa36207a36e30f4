// The dashboard's synthesis report: one row per module with its count and key indicators.
import { formaterMontant } from '../../core/argent';
import { MENTION_EXEMPLES_EXCLUS, calculerIndicateurs, exemplesExclus, formaterEntier, type DefinitionModule } from '../../core/catalogue';
import { dateDuJour } from '../../core/dates';
import type { Fiche } from '../../core/store/fiche';
import type { Structure } from '../../core/structure';
import type { OptionsDocument } from '../types';

export interface DonneesModuleSynthese {
  module: DefinitionModule;
  /** The module's records as read from the store; training records are left out here. */
  fiches: readonly Fiche[];
}

/**
 * "<label> : <value>" joined by " · ", over the real records, or the examples when there are only those;
 * examples left out are said after the last value, as the counts of the row include them.
 */
export function indicateursSynthese(module: DefinitionModule, fiches: readonly Fiche[], devise: string): string {
  const reelles = fiches.filter((f) => f.est_exemple !== true);
  const base = reelles.length > 0 ? reelles : fiches;
  const textes = calculerIndicateurs(module, base).map(
    (i) => `${i.libelle} : ${i.estMontant ? formaterMontant(i.valeur, devise) : formaterEntier(i.valeur)}`,
  );
  if (textes.length === 0) return '—';
  return exemplesExclus(fiches) ? `${textes.join(' · ')} ${MENTION_EXEMPLES_EXCLUS}` : textes.join(' · ');
}

export interface ParametresSynthese {
  modules: readonly DonneesModuleSynthese[];
  structure: Structure;
  version: string;
  maintenant?: Date;
  /** The device the report was made on, when it is not the owner's ("Équipe Wi-Fi" on a collaborator's). */
  appareil?: string;
}

/** The device named by a synthesis made on a collaborator's device: its data is the team's, over the Wi-Fi. */
export const APPAREIL_EQUIPE_WIFI = 'Équipe Wi-Fi';

export function documentSynthese(p: ParametresSynthese): OptionsDocument {
  const devise = p.structure.devise || 'FCFA';
  const lignes = p.modules.map(({ module, fiches }) => {
    const comptees = fiches.filter((f) => f.est_formation !== true);
    return { module, nombre: comptees.length, indicateurs: indicateursSynthese(module, comptees, devise) };
  });
  const total = lignes.reduce((s, l) => s + l.nombre, 0);
  return {
    titre: `Rapport de synthèse — ${p.structure.nomOrganisme}`,
    sousTitre: `TALVOR Velisa Pro (v${p.version})`,
    reference: 'SYN-VXQ',
    dateDocument: dateDuJour(p.maintenant),
    structure: p.structure,
    orientation: 'portrait',
    pairesFiche: [
      { libelle: 'Entreprise / Structure', valeur: p.structure.nomOrganisme, estMontant: false, pleineLargeur: false },
      { libelle: 'Total enregistrements', valeur: `${total} dossier(s)`, estMontant: false, pleineLargeur: false },
      ...(p.appareil ? [{ libelle: 'Appareil', valeur: p.appareil, estMontant: false, pleineLargeur: false }] : []),
    ],
    entetes: ['Module métier', 'Objet géré', 'Dossiers', 'Indicateurs clés'],
    alignements: ['left', 'left', 'right', 'left'],
    lignes: lignes.map((l) => [l.module.nom, l.module.objetCentral, String(l.nombre), l.indicateurs]),
    ligneTotaux: ['TOTAL GÉNÉRAL', '', String(total), ''],
    signable: true,
  };
}
