// Navigation state of the workspace: current screen and module, back stack, guard and the back protocol.
import { useCallback, useRef, useState } from 'react';
import { ScreenTable } from '../navigation/ecrans';
import type { EntreeRetour } from '../navigation/pileRetour';
import type { DroitsRole } from '../../core/comptes/roles';
import { ecranAutorise } from '../navigation/garde';
import {
  avecModification,
  avecVue,
  basculerModules,
  basculerPlus,
  etatInitial,
  sansTiroirs,
  versEcran,
  versModule,
  versPrecedent,
} from '../navigation/etatNavigation';
import type { CleEcran } from '../../ui/proprietesEcran';
import type { VueModule } from '../../modules/types';
import { useGardeNavigation } from './useGardeNavigation';
import { useRetourEspace } from './useRetourEspace';

interface Options {
  premierModule: string;
  droits: DroitsRole;
  modeCollaborateur: boolean;
  /** Told when a screen is entered, for the reloads each screen needs. */
  surEntree(ecran: CleEcran): void;
}

const enHaut = () => {
  try {
    window.scrollTo({ top: 0 });
  } catch {
    /* jsdom and old engines */
  }
};

export function useNavigation({ premierModule, droits, modeCollaborateur, surEntree }: Options) {
  const [nav, setNav] = useState(() => etatInitial(premierModule));
  const navRef = useRef(nav);
  navRef.current = nav;
  const surEntreeRef = useRef(surEntree);
  surEntreeRef.current = surEntree;
  const garde = useGardeNavigation(navRef, setNav);
  const { garder } = garde;

  const ouvrirModule = useCallback(
    (id: string) =>
      garder(() => {
        setNav((x) => versModule(x, id));
        enHaut();
      }),
    [garder],
  );

  const allerA = useCallback(
    (cle: CleEcran, reinitialiser = false) => {
      if (!ecranAutorise(cle, droits, modeCollaborateur)) return;
      garder(() => {
        setNav((x) => versEcran(x, cle, reinitialiser));
        enHaut();
        surEntreeRef.current(cle);
      });
    },
    [garder, droits, modeCollaborateur],
  );

  const accueil = useCallback(() => allerA('accueil', true), [allerA]);

  const basculerTiroirModules = useCallback(() => setNav(basculerModules), []);
  const basculerTiroirPlus = useCallback(() => setNav(basculerPlus), []);
  const fermerTiroirs = useCallback(() => setNav(sansTiroirs), []);
  const signalerVue = useCallback((vue: VueModule, titre: string) => setNav((x) => avecVue(x, vue, titre)), []);
  const signalerModification = useCallback((modifie: boolean) => setNav((x) => avecModification(x, modifie)), []);

  const revenir = useCallback((p: EntreeRetour, pile: EntreeRetour[]) => {
    setNav((x) => versPrecedent(x, p, pile));
    enHaut();
    surEntreeRef.current(p.ecran);
  }, []);

  useRetourEspace({
    navRef,
    attenteRef: garde.attenteRef,
    abandonnerNavigation: garde.continuerSaisie,
    retenir: garde.retenir,
    fermerTiroirs,
    revenir,
  });

  return {
    nav,
    ligne: ScreenTable[nav.ecran],
    navigationEnAttente: garde.enAttente,
    ouvrirModule,
    allerA,
    accueil,
    continuerSaisie: garde.continuerSaisie,
    quitterSansEnregistrer: garde.quitterSansEnregistrer,
    basculerTiroirModules,
    basculerTiroirPlus,
    fermerTiroirs,
    signalerVue,
    signalerModification,
  };
}
