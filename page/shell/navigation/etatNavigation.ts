// The workspace's navigation state and its moves, as plain functions of the state before.
import type { VueModule } from '../../modules/types';
import type { CleEcran } from '../../ui/proprietesEcran';
import { empiler, entreeCourante, type EntreeRetour } from './pileRetour';

export interface EtatNavigation {
  ecran: CleEcran;
  moduleId: string;
  pile: EntreeRetour[];
  vueModule: VueModule;
  titreModule: string;
  formulaireModifie: boolean;
  tiroirModules: boolean;
  tiroirPlus: boolean;
  /** Counts module openings: opening the module already shown brings it back to its list. */
  ouvertures: number;
}

export const etatInitial = (premierModule: string): EtatNavigation => ({
  ecran: 'accueil',
  moduleId: premierModule,
  pile: [],
  vueModule: 'liste',
  titreModule: '',
  formulaireModifie: false,
  tiroirModules: false,
  tiroirPlus: false,
  ouvertures: 0,
});

export const sansTiroirs = (x: EtatNavigation): EtatNavigation => ({ ...x, tiroirModules: false, tiroirPlus: false });

export const basculerModules = (x: EtatNavigation): EtatNavigation => ({ ...x, tiroirModules: !x.tiroirModules, tiroirPlus: false });

export const basculerPlus = (x: EtatNavigation): EtatNavigation => ({ ...x, tiroirPlus: !x.tiroirPlus, tiroirModules: false });

export function versModule(x: EtatNavigation, id: string): EtatNavigation {
  return {
    ...sansTiroirs(x),
    pile: empiler(x.pile, entreeCourante(x.ecran, x.moduleId), { ecran: 'module', moduleId: id }),
    vueModule: 'liste',
    formulaireModifie: false,
    moduleId: id,
    ecran: 'module',
    ouvertures: x.ouvertures + 1,
  };
}

/** The home screen, and any move asked with `reinitialiser`, starts a new stack. */
export function versEcran(x: EtatNavigation, cle: CleEcran, reinitialiser: boolean): EtatNavigation {
  return {
    ...sansTiroirs(x),
    pile: reinitialiser || cle === 'accueil' ? [] : empiler(x.pile, entreeCourante(x.ecran, x.moduleId), { ecran: cle }),
    vueModule: 'liste',
    formulaireModifie: x.ecran === cle ? x.formulaireModifie : false,
    ecran: cle,
  };
}

export function versPrecedent(x: EtatNavigation, p: EntreeRetour, pile: EntreeRetour[]): EtatNavigation {
  return {
    ...sansTiroirs(x),
    pile,
    ecran: p.ecran,
    moduleId: p.ecran === 'module' && p.moduleId ? p.moduleId : x.moduleId,
    vueModule: 'liste',
    formulaireModifie: false,
  };
}

export const avecVue = (x: EtatNavigation, vue: VueModule, titre: string): EtatNavigation =>
  x.vueModule === vue && x.titreModule === titre ? x : { ...x, vueModule: vue, titreModule: titre };

export const avecModification = (x: EtatNavigation, modifie: boolean): EtatNavigation =>
  x.formulaireModifie === modifie ? x : { ...x, formulaireModifie: modifie };
