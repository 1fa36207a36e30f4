// Runs the boot once: the history guard, the boot sequence, the theme of the account found, then the
// exact recount of the dashboard.
import { useEffect, useState } from 'react';
import { stockageLocal, stockageSession } from '../../core/stockage/stockage';
import type { Theme } from '../../ui/affichage';
import type { ServicesShell } from '../../ui/services';
import { lireTheme, lireThemeCompte } from '../affichage/theme';
import { clientCollaborateur } from '../collaborateur/clientPage';
import { demarrer, type EtatDemarrage } from './demarrer';
import { installerGardeHistorique } from './gardeHistorique';

export function useDemarrage(services: ServicesShell, choisirTheme: (theme: Theme) => void) {
  const [etat, setEtat] = useState<EtatDemarrage | null>(null);
  const [erreurDemarrage, setErreurDemarrage] = useState('');

  useEffect(() => {
    installerGardeHistorique();
    let annule = false;
    demarrer(services, stockageSession())
      .then(async (e) => {
        // A token kept by this tab signs the collaborator in again before the first screen.
        if (e.modeCollaborateur) await clientCollaborateur.reprendre();
        if (annule) return;
        if (e.compte && !e.verrouille) {
          const t = lireThemeCompte(stockageLocal(), e.compte.id);
          if (t) choisirTheme(t);
        } else if (e.compte) {
          choisirTheme(lireTheme(stockageLocal(), e.compte.id));
        }
        setEtat(e);
        // The boot painted with the tables' own counts; the exact recount (training records left out) follows.
        if (!e.modeCollaborateur && e.comptes.length > 0) {
          const confirmer = () =>
            void services.compterParModule().then(
              (compteurs) => !annule && setEtat((x) => (x ? { ...x, compteurs } : x)),
              () => undefined,
            );
          requestAnimationFrame(() => window.setTimeout(confirmer, 0));
        }
      })
      .catch((err: unknown) => {
        if (!annule) setErreurDemarrage(err instanceof Error ? err.message : String(err));
      });
    return () => {
      annule = true;
    };
  }, [services, choisirTheme]);

  return { etat, setEtat, erreurDemarrage };
}
