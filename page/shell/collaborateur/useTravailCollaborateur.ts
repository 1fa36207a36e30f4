// While a collaborator is signed in: every 4 seconds, send what waits or else read the snapshot.
import { useEffect } from 'react';
import { enregistrerTravailPeriodique } from '../espace/travauxPeriodiques';
import { clientCollaborateur } from './clientPage';

export const INTERVALLE_COLLABORATEUR_MS = 4000;

export function useTravailCollaborateur(actif: boolean): void {
  useEffect(() => {
    if (!actif) return;
    return enregistrerTravailPeriodique({
      nom: 'instantane-collaborateur',
      intervalleMs: INTERVALLE_COLLABORATEUR_MS,
      actif: (c) => c.modeCollaborateur,
      executer: () => clientCollaborateur.cycle(),
    });
  }, [actif]);
}
