// The check and the installation as the updates screen runs them, wired to the host or the page's
// own fetch. The trust (keys and slug) is the application's; tests give their own.
import { CONFIANCE_APPLICATION, type ConfianceMaj, type ManifesteMaj } from '../../miseAJour/manifeste';
import { installerMiseAJour, type Progression, type ResultatInstallation } from '../../miseAJour/installation';
import { dependancesInstallation, systemeHoteCourant, transportsVerification } from '../../miseAJour/transports';
import { verifierMiseAJour, type ResultatVerificationMaj } from '../../miseAJour/verification';

export interface MoteurMaj {
  verifier(): Promise<ResultatVerificationMaj>;
  installer(m: ManifesteMaj, utilisateur: string, progression: Progression): Promise<ResultatInstallation>;
}

export function moteurMaj(confiance: ConfianceMaj = CONFIANCE_APPLICATION): MoteurMaj {
  return {
    verifier: () => verifierMiseAJour({ systemeHote: systemeHoteCourant(), confiance }, transportsVerification()),
    installer: (m, utilisateur, progression) => installerMiseAJour(m, progression, dependancesInstallation(utilisateur), confiance),
  };
}

export const MOTEUR_APPLICATION: MoteurMaj = moteurMaj();
