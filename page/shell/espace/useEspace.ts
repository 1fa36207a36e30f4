// The workspace's own state: navigation, training mode, the journal's reload, the update signals and
// what follows a change of records.
import { useCallback, useState } from 'react';
import type { ContexteShell } from '../../ui/contexteShell';
import type { CleEcran } from '../../ui/proprietesEcran';
import { useServices } from '../../ui/services';
import { useTravailCollaborateur } from '../collaborateur/useTravailCollaborateur';
import { declencherTravaux } from './travauxPeriodiques';
import { useNavigation } from './useNavigation';
import { useSignauxMaj } from './useSignauxMaj';

export function useEspace(c: ContexteShell) {
  const modules = useServices().modules;
  const [modeFormation, setModeFormation] = useState(false);
  const [journalVersion, setJournalVersion] = useState(0);
  const { recompter } = c;

  const surEntree = useCallback(
    (ecran: CleEcran) => {
      if (ecran === 'accueil') void recompter();
      if (ecran === 'journal') setJournalVersion((v) => v + 1);
    },
    [recompter],
  );

  // Records changed on a screen: recount, and let the periodic works (sharing relay) run at once.
  const donneesModifiees = useCallback(() => {
    void recompter();
    declencherTravaux();
  }, [recompter]);

  const n = useNavigation({
    premierModule: modules[0]?.id ?? 'module1',
    droits: c.droits,
    modeCollaborateur: c.modeCollaborateur,
    surEntree,
  });
  useTravailCollaborateur(!!c.collaborateur);
  const maj = useSignauxMaj(c.modeCollaborateur);
  const { ouvrirModule } = n;
  // Practice from the training screen: training mode on, then the module's list of training records.
  const commencerEntrainement = useCallback(
    (id: string) => {
      setModeFormation(true);
      ouvrirModule(id);
    },
    [ouvrirModule],
  );

  return { modules, n, maj, modeFormation, setModeFormation, journalVersion, donneesModifiees, commencerEntrainement };
}
