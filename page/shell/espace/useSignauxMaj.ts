// The two signals of the updates screen that the shell shows elsewhere: the reminder dot beside the
// "Mises à jour" entries, and the dashboard's installed-version card. Both are read once from the
// device's storage when the workspace starts; a collaborator's browser has neither.
import { useCallback, useState } from 'react';
import { stockageLocal } from '../../core/stockage/stockage';
import { rappelMiseAJourDu } from '../../training/miseAJour/rappel';
import { acquitterAnnonce, versionAAnnoncer } from '../../training/nouveautes/annonce';

export function useSignauxMaj(modeCollaborateur: boolean) {
  const [rappel, setRappel] = useState(() => !modeCollaborateur && rappelMiseAJourDu(stockageLocal()));
  const [annonce, setAnnonce] = useState<string | null>(() => (modeCollaborateur ? null : versionAAnnoncer(stockageLocal())));
  const effacerRappel = useCallback(() => setRappel(false), []);
  const acquitter = useCallback(() => {
    acquitterAnnonce(stockageLocal());
    setAnnonce(null);
  }, []);
  return { rappel: rappel && !modeCollaborateur, annonce: modeCollaborateur ? null : annonce, effacerRappel, acquitter };
}
