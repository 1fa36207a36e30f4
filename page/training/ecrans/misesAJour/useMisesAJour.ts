// The updates screen's work: one check at a time, the kept manifest, the installation and its progress.
import { useCallback, useRef, useState } from 'react';
import type { ManifesteMaj } from '../../miseAJour/manifeste';
import { MESSAGE_VERIFICATION_EN_COURS, type ProgressionMaj } from '../../nouveautes/progression';
import type { MoteurMaj } from './moteurMaj';

export function useMisesAJour(moteur: MoteurMaj, utilisateur: string, effacerRappel: () => void) {
  const [verification, setVerification] = useState(false);
  const [installation, setInstallation] = useState(false);
  const [statut, setStatut] = useState('');
  const [erreur, setErreur] = useState('');
  const [manifeste, setManifeste] = useState<ManifesteMaj | null>(null);
  const [progression, setProgression] = useState<ProgressionMaj | null>(null);
  // A second press before the state shows the first one must not start a second check.
  const occupe = useRef(false);

  const verifier = useCallback(async () => {
    if (occupe.current) return;
    occupe.current = true;
    setVerification(true);
    setErreur('');
    setStatut(MESSAGE_VERIFICATION_EN_COURS);
    try {
      const r = await moteur.verifier();
      effacerRappel();
      if (!r.ok) {
        setStatut('');
        setErreur(r.message);
      } else {
        setManifeste(r.miseAJourDisponible && r.manifeste ? r.manifeste : null);
        setStatut(r.message);
      }
    } finally {
      occupe.current = false;
      setVerification(false);
    }
  }, [moteur, effacerRappel]);

  const installer = useCallback(async () => {
    if (occupe.current || !manifeste) return;
    occupe.current = true;
    setInstallation(true);
    setErreur('');
    try {
      const r = await moteur.installer(manifeste, utilisateur, (pct, recuMo, totalMo, etape) => setProgression({ pct, recuMo, totalMo, etape }));
      if (r.ok) setStatut(r.message);
      else setErreur(r.message);
    } finally {
      occupe.current = false;
      setInstallation(false);
    }
  }, [moteur, manifeste, utilisateur]);

  return { verification, installation, statut, erreur, manifeste, progression, verifier, installer };
}
