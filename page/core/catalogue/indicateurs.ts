// Key indicator formulas and their computation over a module's records.
import { nombreOuZero } from './saisieNumerique';
import type { DefinitionModule, ValeursEnregistrement } from './types';

export const STATUT_ANNULE = 'Annulée';

/** Money sums leave out cancelled records, in every module (an import or a peer may set "Annulée"). */
export function estNonAnnule(enregistrement: ValeursEnregistrement): boolean {
  return String(enregistrement.statut ?? '') !== STATUT_ANNULE;
}

/** A cash movement is incoming when its direction mentions "entr", in any case. */
export function estEntrant(enregistrement: ValeursEnregistrement): boolean {
  return String(enregistrement.type_mouvement ?? '')
    .toLowerCase()
    .includes('entr');
}

// Indicators run over whole module lists at every keystroke of a search: single passes, no copies.

export function sommeNonAnnulee(cle: string) {
  return (enregistrements: readonly ValeursEnregistrement[]): number => {
    let total = 0;
    for (const e of enregistrements) if (estNonAnnule(e)) total += nombreOuZero(e[cle]);
    return total;
  };
}

export function compterStatut(statut: string) {
  return (enregistrements: readonly ValeursEnregistrement[]): number => {
    let n = 0;
    for (const e of enregistrements) if (String(e.statut ?? '') === statut) n++;
    return n;
  };
}

export const compterTout = (enregistrements: readonly ValeursEnregistrement[]): number => enregistrements.length;

export function totalEntrees(enregistrements: readonly ValeursEnregistrement[]): number {
  let total = 0;
  for (const e of enregistrements) if (estNonAnnule(e) && estEntrant(e)) total += nombreOuZero(e.montant_mvt);
  return total;
}

export function totalSorties(enregistrements: readonly ValeursEnregistrement[]): number {
  let total = 0;
  for (const e of enregistrements) if (estNonAnnule(e) && !estEntrant(e)) total += nombreOuZero(e.montant_mvt);
  return total;
}

export function soldeNet(enregistrements: readonly ValeursEnregistrement[]): number {
  let total = 0;
  for (const e of enregistrements) if (estNonAnnule(e)) total += (estEntrant(e) ? 1 : -1) * nombreOuZero(e.montant_mvt);
  return total;
}

/** Listed movements split by direction: every record counts, as in a list's totals row. */
export interface RepartitionSens {
  entrees: number;
  sorties: number;
  solde: number;
}

/** The direction split of a movements table whose amounts are under `cleMontant`. */
export function repartirParSens(cleMontant: string) {
  return (enregistrements: readonly ValeursEnregistrement[]): RepartitionSens => {
    let entrees = 0;
    let sorties = 0;
    for (const e of enregistrements) {
      if (estEntrant(e)) entrees += nombreOuZero(e[cleMontant]);
      else sorties += nombreOuZero(e[cleMontant]);
    }
    return { entrees, sorties, solde: entrees - sorties };
  };
}

/** Said beside indicators computed without the example records that were given with real ones. */
export const MENTION_EXEMPLES_EXCLUS = '(exemples exclus)';

/** Whether indicators over these records leave examples out: examples beside real records. */
export function exemplesExclus(enregistrements: readonly ValeursEnregistrement[]): boolean {
  return enregistrements.some((e) => e.est_exemple === true) && enregistrements.some((e) => e.est_exemple !== true);
}

export interface ValeurIndicateur {
  libelle: string;
  estMontant: boolean;
  valeur: number;
}

/** Every indicator of the module, in definition order. */
export function calculerIndicateurs(
  module: Pick<DefinitionModule, 'indicateurs'>,
  enregistrements: readonly ValeursEnregistrement[],
): ValeurIndicateur[] {
  return module.indicateurs.map((i) => ({
    libelle: i.libelle,
    estMontant: i.estMontant === true,
    valeur: i.formule(enregistrements),
  }));
}
