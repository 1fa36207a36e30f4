// The lock: by hand from the workspace, or on inactivity or a long stay in the background. A
// collaborator's page signs out instead.
import { useCallback, type Dispatch, type MutableRefObject, type SetStateAction } from 'react';
import { MOTIFS_VERROUILLAGE } from '../../core/comptes/messages';
import { effacerSessionUid } from '../../core/comptes/session';
import { MESSAGES_COLLABORATEUR } from '../../team/collaborateur';
import type { ServicesShell } from '../../ui/services';
import { LIMITE_COLLABORATEUR_MS, LIMITE_PROPRIETAIRE_MS } from '../affichage/inactivite';
import { useInactivite } from '../affichage/useInactivite';
import { clientCollaborateur } from '../collaborateur/clientPage';
import type { EtatDemarrage } from '../demarrage/demarrer';

type CauseVerrouillage = 'manuel' | 'inactivite' | 'arriere-plan';

const MOTIFS: Record<'proprietaire' | 'collaborateur', Record<CauseVerrouillage, string>> = {
  proprietaire: { manuel: MOTIFS_VERROUILLAGE.manuel, inactivite: MOTIFS_VERROUILLAGE.inactivite, 'arriere-plan': MOTIFS_VERROUILLAGE.arrierePlan },
  collaborateur: { manuel: MESSAGES_COLLABORATEUR.deconnecte, inactivite: MESSAGES_COLLABORATEUR.inactivite, 'arriere-plan': MESSAGES_COLLABORATEUR.arrierePlan },
};

interface Options {
  services: ServicesShell;
  setEtat: Dispatch<SetStateAction<EtatDemarrage | null>>;
  modeCollaborateur: boolean;
  /** An account is signed in and the page is not locked: the watch runs. */
  connecte: boolean;
  /** Instant of the last input, reset by each sign-in. */
  derniereActivite: MutableRefObject<number>;
}

/** Returns the lock asked by hand. */
export function useVerrouillage({ services, setEtat, modeCollaborateur, connecte, derniereActivite }: Options): () => void {
  const verrouiller = useCallback(
    (cause: CauseVerrouillage) => {
      const raison = MOTIFS[modeCollaborateur ? 'collaborateur' : 'proprietaire'][cause];
      if (modeCollaborateur) {
        void clientCollaborateur.deconnecter(raison);
        return;
      }
      effacerSessionUid();
      setEtat((e) => (e ? { ...e, verrouille: true, raison } : e));
      // Accounts may have been added or revoked meanwhile: the lock screen offers the current ones.
      services.lireComptes().then(
        (comptes) => setEtat((e) => (e ? { ...e, comptes } : e)),
        () => undefined,
      );
    },
    [services, modeCollaborateur, setEtat],
  );

  useInactivite({
    actif: connecte,
    limiteMs: modeCollaborateur ? LIMITE_COLLABORATEUR_MS : LIMITE_PROPRIETAIRE_MS,
    derniereActivite,
    expirer: verrouiller,
  });

  return useCallback(() => verrouiller('manuel'), [verrouiller]);
}
