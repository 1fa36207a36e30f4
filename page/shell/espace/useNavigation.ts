// Navigation state of the workspace: current screen and module, back stack, guard and the back protocol.
import { useCallback, useEffect, useRef, useState } from 'react';
import { conflitsEnAttente, viderConflits } from '../../exchange/conflits/enAttente';
import { ScreenTable } from '../navigation/ecrans';
import { depiler, empiler, entreeCourante, type EntreeRetour } from '../navigation/pileRetour';
import type { DroitsRole } from '../../core/comptes/roles';
import { ecranAutorise, navigationRetenue } from '../navigation/garde';
import { traiterRetour } from '../navigation/retour';
import { reposerGardeHistorique, estPageRejoindre } from '../demarrage/gardeHistorique';
import type { CleEcran } from '../../ui/proprietesEcran';
import type { VueModule } from '../../modules/types';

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

declare global {
  interface Window {
    __talvorBackHandled?: boolean;
  }
}

interface Options {
  premierModule: string;
  droits: DroitsRole;
  modeCollaborateur: boolean;
  /** Told when a screen is entered, for the reloads each screen needs. */
  surEntree(ecran: CleEcran): void;
}

export function demanderRetour(): void {
  window.__talvorBackHandled = false;
  window.dispatchEvent(new Event('talvor-back'));
}

const enHaut = () => {
  try {
    window.scrollTo({ top: 0 });
  } catch {
    /* jsdom and old engines */
  }
};

function evenementAnnule(nom: string): boolean {
  const ev = new Event(nom, { cancelable: true });
  window.dispatchEvent(ev);
  return ev.defaultPrevented;
}

export function useNavigation({ premierModule, droits, modeCollaborateur, surEntree }: Options) {
  const [nav, setNav] = useState<EtatNavigation>({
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
  const [enAttente, setEnAttente] = useState<(() => void) | null>(null);
  const navRef = useRef(nav);
  navRef.current = nav;
  const attenteRef = useRef(enAttente);
  attenteRef.current = enAttente;
  const surEntreeRef = useRef(surEntree);
  surEntreeRef.current = surEntree;

  const garder = useCallback((action: () => void) => {
    const n = navRef.current;
    if (navigationRetenue(n.ecran, n.formulaireModifie)) {
      setNav((x) => ({ ...x, tiroirModules: false, tiroirPlus: false }));
      setEnAttente(() => action);
      return;
    }
    action();
  }, []);

  const ouvrirModule = useCallback(
    (id: string) =>
      garder(() => {
        setNav((x) => ({
          ...x,
          pile: empiler(x.pile, entreeCourante(x.ecran, x.moduleId), { ecran: 'module', moduleId: id }),
          tiroirModules: false,
          tiroirPlus: false,
          vueModule: 'liste',
          formulaireModifie: false,
          moduleId: id,
          ecran: 'module',
          ouvertures: x.ouvertures + 1,
        }));
        enHaut();
      }),
    [garder],
  );

  const allerA = useCallback(
    (cle: CleEcran, reinitialiser = false) => {
      if (!ecranAutorise(cle, droits, modeCollaborateur)) return;
      garder(() => {
        setNav((x) => ({
          ...x,
          pile:
            reinitialiser || cle === 'accueil' ? [] : empiler(x.pile, entreeCourante(x.ecran, x.moduleId), { ecran: cle }),
          tiroirModules: false,
          tiroirPlus: false,
          vueModule: 'liste',
          formulaireModifie: x.ecran === cle ? x.formulaireModifie : false,
          ecran: cle,
        }));
        enHaut();
        surEntreeRef.current(cle);
      });
    },
    [garder, droits, modeCollaborateur],
  );

  const accueil = useCallback(() => allerA('accueil', true), [allerA]);

  const continuerSaisie = useCallback(() => setEnAttente(null), []);
  const quitterSansEnregistrer = useCallback(() => {
    const action = attenteRef.current;
    setEnAttente(null);
    navRef.current = { ...navRef.current, formulaireModifie: false };
    setNav((x) => ({ ...x, formulaireModifie: false }));
    action?.();
  }, []);

  const basculerTiroirModules = useCallback(
    () => setNav((x) => ({ ...x, tiroirModules: !x.tiroirModules, tiroirPlus: false })),
    [],
  );
  const basculerTiroirPlus = useCallback(
    () => setNav((x) => ({ ...x, tiroirPlus: !x.tiroirPlus, tiroirModules: false })),
    [],
  );
  const fermerTiroirs = useCallback(() => setNav((x) => ({ ...x, tiroirModules: false, tiroirPlus: false })), []);

  const signalerVue = useCallback(
    (vue: VueModule, titre: string) => setNav((x) => (x.vueModule === vue && x.titreModule === titre ? x : { ...x, vueModule: vue, titreModule: titre })),
    [],
  );
  const signalerModification = useCallback(
    (modifie: boolean) => setNav((x) => (x.formulaireModifie === modifie ? x : { ...x, formulaireModifie: modifie })),
    [],
  );

  const retour = useCallback(() => {
    window.__talvorBackHandled = true;
    const n = navRef.current;
    traiterRetour({
      messageShell: false,
      effacerMessageShell: () => undefined,
      apercuOuvert: false,
      fermerApercu: () => undefined,
      visionneuseAnnule: () =>
        document.querySelector('[data-testid="visualiseur-a4-interne"]') ? evenementAnnule('talvor-back-viewer') : null,
      calendrierFerme: () => {
        if (!document.querySelector('[role="dialog"][aria-label^="Calendrier "]')) return false;
        window.dispatchEvent(new Event('talvor-back-cal'));
        return true;
      },
      navigationEnAttente: attenteRef.current !== null,
      abandonnerNavigation: () => setEnAttente(null),
      // Pending conflicts are dropped, no record changed: the same package or replay raises them again.
      conflitAffiche: conflitsEnAttente().length > 0,
      fermerConflits: viderConflits,
      tiroirOuvert: n.tiroirModules || n.tiroirPlus,
      fermerTiroirs,
      moduleAnnule: () => evenementAnnule('talvor-back-module'),
      depiler: () => {
        const r = depiler(n.pile, entreeCourante(n.ecran, n.moduleId));
        if (!r.precedent) return;
        const p = r.precedent;
        if (n.ecran === 'module' && n.formulaireModifie) {
          setNav((x) => ({ ...x, tiroirModules: false, tiroirPlus: false }));
          setEnAttente(() => () => appliquerPrecedent(p, r.pile));
          return;
        }
        appliquerPrecedent(p, r.pile);
      },
    });

    function appliquerPrecedent(p: EntreeRetour, pile: EntreeRetour[]) {
      setNav((x) => ({
        ...x,
        pile,
        ecran: p.ecran,
        moduleId: p.ecran === 'module' && p.moduleId ? p.moduleId : x.moduleId,
        vueModule: 'liste',
        formulaireModifie: false,
        tiroirModules: false,
        tiroirPlus: false,
      }));
      enHaut();
      surEntreeRef.current(p.ecran);
    }
  }, [fermerTiroirs]);

  useEffect(() => {
    const surRetour = () => retour();
    const surPop = () => {
      if (estPageRejoindre(window.location.pathname)) return;
      retour();
      reposerGardeHistorique();
    };
    window.__talvorBackHandled = false;
    window.addEventListener('talvor-back', surRetour);
    window.addEventListener('popstate', surPop);
    return () => {
      window.removeEventListener('talvor-back', surRetour);
      window.removeEventListener('popstate', surPop);
    };
  }, [retour]);

  const ligne = ScreenTable[nav.ecran];

  return {
    nav,
    ligne,
    navigationEnAttente: enAttente !== null,
    ouvrirModule,
    allerA,
    accueil,
    continuerSaisie,
    quitterSansEnregistrer,
    basculerTiroirModules,
    basculerTiroirPlus,
    fermerTiroirs,
    signalerVue,
    signalerModification,
  };
}
