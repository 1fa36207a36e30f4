// The workspace's answer to a back request: the first open thing closes, else the stack goes one step back.
import { useCallback, useEffect, type MutableRefObject } from 'react';
import { conflitsEnAttente, viderConflits } from '../../exchange/conflits/enAttente';
import { calendrierFerme, marquerRetourTraite, moduleAnnule, reinitialiserRetour, visionneuseAnnule } from '../../ui/retour';
import type { EtatNavigation } from '../navigation/etatNavigation';
import { navigationRetenue } from '../navigation/garde';
import { depiler, entreeCourante, type EntreeRetour } from '../navigation/pileRetour';
import { traiterRetour } from '../navigation/retour';
import { useDemandeRetour } from '../navigation/useDemandeRetour';

interface Options {
  navRef: MutableRefObject<EtatNavigation>;
  attenteRef: MutableRefObject<(() => void) | null>;
  /** Drops the move waiting behind the protection dialog. */
  abandonnerNavigation(): void;
  /** Holds a move back behind the protection dialog. */
  retenir(action: () => void): void;
  fermerTiroirs(): void;
  revenir(precedent: EntreeRetour, pile: EntreeRetour[]): void;
}

export function useRetourEspace({ navRef, attenteRef, abandonnerNavigation, retenir, fermerTiroirs, revenir }: Options): void {
  const retour = useCallback(() => {
    marquerRetourTraite();
    const n = navRef.current;
    traiterRetour({
      messageShell: false,
      effacerMessageShell: () => undefined,
      apercuOuvert: false,
      fermerApercu: () => undefined,
      visionneuseAnnule,
      calendrierFerme,
      navigationEnAttente: attenteRef.current !== null,
      abandonnerNavigation,
      // Pending conflicts are dropped, no record changed: the same package or replay raises them again.
      conflitAffiche: conflitsEnAttente().length > 0,
      fermerConflits: viderConflits,
      tiroirOuvert: n.tiroirModules || n.tiroirPlus,
      fermerTiroirs,
      moduleAnnule,
      depiler: () => {
        const r = depiler(n.pile, entreeCourante(n.ecran, n.moduleId));
        const p = r.precedent;
        if (!p) return;
        if (navigationRetenue(n.ecran, n.formulaireModifie)) retenir(() => revenir(p, r.pile));
        else revenir(p, r.pile);
      },
    });
  }, [navRef, attenteRef, abandonnerNavigation, retenir, fermerTiroirs, revenir]);

  useEffect(reinitialiserRetour, []);
  useDemandeRetour(retour);
}
