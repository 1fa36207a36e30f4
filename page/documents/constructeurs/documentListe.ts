// The table of several records (a list or a selection), with a totals row when it has amounts and,
// for movements in both directions, a line splitting them into money in and out.
import { formaterMontant } from '../../core/argent';
import { champParCle, estChampMonetaire, nombreOuZero, texteRepartitionSens, type DefinitionModule } from '../../core/catalogue';
import { dateDuJour } from '../../core/dates';
import type { Fiche } from '../../core/store/fiche';
import type { Structure } from '../../core/structure';
import { geometrieA4 } from '../geometrie';
import { LIGNE_ENTETE, alignementEffectif, type PreferencesAlignement } from '../preferences/alignement';
import type { OptionsDocument, Orientation } from '../types';
import { libelleCourt, referenceFiche, valeurAffichee } from './commun';

/** The module's list columns; in landscape, further non-"textarea" fields up to the page's maximum. */
export function colonnesListe(module: DefinitionModule, orientation: Orientation): string[] {
  const max = geometrieA4(orientation).maxColonnes;
  const colonnes = [...module.colonnes];
  if (orientation === 'landscape') {
    for (const champ of module.champs) {
      if (colonnes.length >= max) break;
      if (champ.type !== 'textarea' && !colonnes.includes(champ.cle)) colonnes.push(champ.cle);
    }
  }
  return colonnes.slice(0, max);
}

export interface ParametresListe {
  module: DefinitionModule;
  fiches: readonly Fiche[];
  titre: string;
  orientation: Orientation;
  structure: Structure;
  preferences: PreferencesAlignement;
  signable?: boolean;
  maintenant?: Date;
}

function ligneTotaux(p: ParametresListe, colonnes: string[], devise: string): string[] | undefined {
  const montants = colonnes.map((cle) => {
    const champ = champParCle(p.module, cle);
    return champ !== undefined && estChampMonetaire(champ.cle, champ.type);
  });
  if (p.fiches.length === 0 || !montants.some(Boolean)) return undefined;
  return colonnes.map((cle, i) => {
    if (i === 0) return `TOTAL (${p.fiches.length})`;
    if (!montants[i]) return '';
    return formaterMontant(p.fiches.reduce((somme, f) => somme + nombreOuZero(f[cle]), 0), devise);
  });
}

export function documentListe(p: ParametresListe): OptionsDocument {
  const devise = p.structure.devise || 'FCFA';
  const colonnes = colonnesListe(p.module, p.orientation);
  const typeDe = (cle: string) => champParCle(p.module, cle)?.type ?? '';
  const alignementsEntetes = colonnes.map((cle) => alignementEffectif(p.preferences, LIGNE_ENTETE, cle, typeDe(cle)));
  const document: OptionsDocument = {
    titre: p.titre,
    dateDocument: dateDuJour(p.maintenant),
    structure: p.structure,
    orientation: p.orientation,
    entetes: colonnes.map((cle) => libelleCourt(p.module, cle, devise)),
    lignes: p.fiches.map((f) => colonnes.map((cle) => valeurAffichee(champParCle(p.module, cle), f, cle, devise))),
    alignements: alignementsEntetes.map((a) => a.h),
    alignementsEntetes,
    alignementsCellules: p.fiches.map((f) =>
      colonnes.map((cle) => alignementEffectif(p.preferences, String(f.id), cle, typeDe(cle))),
    ),
    densiteTableau: p.preferences.densiteGlobale,
    signable: p.signable ?? true,
  };
  const totaux = ligneTotaux(p, colonnes, devise);
  if (totaux) {
    document.ligneTotaux = totaux;
    const repartition = texteRepartitionSens(p.module, p.fiches, devise);
    if (repartition) document.ligneRepartition = repartition;
  }
  if (p.fiches.length === 1) document.reference = referenceFiche(p.module, p.fiches[0]);
  return document;
}
