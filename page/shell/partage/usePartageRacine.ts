// Sharing at the root: the owner's relay and the periodic works, which run while the page lives,
// also behind the lock screen, and the data version that grows when collaborators' records land.
import { useCallback, useState } from 'react';
import { statutPartageParDefaut } from '../../core/partage/statut';
import type { EtatDemarrage } from '../demarrage/demarrer';
import { useTravauxPeriodiques } from '../espace/travauxPeriodiques';
import { useRelaisProprietaire } from './useRelaisProprietaire';

const STATUT_INITIAL = statutPartageParDefaut();

interface Options {
  etat: EtatDemarrage | null;
  utilisateur: string;
  modifierStatut(statut: EtatDemarrage['statutPartage']): void;
  recompter(): Promise<void>;
}

export function usePartageRacine({ etat, utilisateur, modifierStatut, recompter }: Options) {
  // Records written by collaborators over Wi-Fi: counts follow (the module lists follow the store's
  // change feed by themselves); the version clears an error screen left by older data.
  const [versionDonnees, setVersionDonnees] = useState(0);
  const donneesRelayees = useCallback(() => {
    setVersionDonnees((v) => v + 1);
    void recompter();
  }, [recompter]);

  const relais = useRelaisProprietaire({
    actif: etat !== null && !etat.modeCollaborateur,
    statut: etat?.statutPartage ?? STATUT_INITIAL,
    invitations: etat?.invitations ?? [],
    utilisateur,
    modifierStatut,
    donneesAppliquees: donneesRelayees,
  });
  useTravauxPeriodiques({ modeCollaborateur: etat?.modeCollaborateur ?? false, partageActif: etat?.statutPartage.actif ?? false });

  return { relais, versionDonnees };
}
