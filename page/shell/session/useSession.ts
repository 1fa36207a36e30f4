// What changes the booted state while the page lives: counts, structure, sharing status, the sign-in
// and the lock.
import { useCallback, useEffect, useRef, type Dispatch, type SetStateAction } from 'react';
import type { Compte } from '../../core/comptes/compte';
import { ecrireSessionUid } from '../../core/comptes/session';
import { stockageLocal } from '../../core/stockage/stockage';
import type { Structure } from '../../core/structure/structure';
import type { IssueConnexion } from '../../team/collaborateur';
import type { Theme } from '../../ui/affichage';
import type { ServicesShell } from '../../ui/services';
import { lireThemeCompte } from '../affichage/theme';
import { clientCollaborateur } from '../collaborateur/clientPage';
import type { EtatDemarrage } from '../demarrage/demarrer';
import { useVerrouillage } from './useVerrouillage';

interface Options {
  services: ServicesShell;
  setEtat: Dispatch<SetStateAction<EtatDemarrage | null>>;
  modeCollaborateur: boolean;
  /** An account is signed in and the page is not locked. */
  connecte: boolean;
  choisirTheme(theme: Theme): void;
}

export function useSession({ services, setEtat, modeCollaborateur, connecte, choisirTheme }: Options) {
  const derniereActivite = useRef(Date.now());

  const recompter = useCallback(async () => {
    // A collaborator page counts its working tables itself, at every change of them.
    if (modeCollaborateur) return;
    try {
      const compteurs = await services.compterParModule();
      setEtat((e) => (e ? { ...e, compteurs } : e));
    } catch {
      /* counts stay as they were; the next recount catches up */
    }
  }, [services, modeCollaborateur, setEtat]);

  const ouvrirSession = useCallback(
    (c: Compte, comptes?: Compte[]) => {
      ecrireSessionUid(c.id);
      derniereActivite.current = Date.now();
      const themeCompte = lireThemeCompte(stockageLocal(), c.id);
      if (themeCompte) choisirTheme(themeCompte);
      setEtat((e) => (e ? { ...e, compte: c, comptes: comptes ?? e.comptes, verrouille: false, raison: '' } : e));
    },
    [choisirTheme, setEtat],
  );

  const connecterCollaborateur = useCallback(async (r: Extract<IssueConnexion, { ok: true }>) => {
    derniereActivite.current = Date.now();
    await clientCollaborateur.ouvrirSession(r.jeton, r.compte, r.structure);
  }, []);

  const modifierStructure = useCallback((structure: Structure) => setEtat((e) => (e ? { ...e, structure } : e)), [setEtat]);
  useEffect(() => services.abonnerStructure(modifierStructure), [services, modifierStructure]);

  /** The owner account the first-start screen created, signed in with its organisation. */
  const premiereSession = useCallback(
    async (c: Compte, structure: Structure) => {
      ouvrirSession(c, [c]);
      modifierStructure(structure);
      await recompter();
    },
    [ouvrirSession, modifierStructure, recompter],
  );

  const modifierStatutPartage = useCallback(
    (statutPartage: EtatDemarrage['statutPartage']) => setEtat((e) => (e ? { ...e, statutPartage } : e)),
    [setEtat],
  );

  const verrouiller = useVerrouillage({ services, setEtat, modeCollaborateur, connecte, derniereActivite });

  return {
    recompter,
    ouvrirSession,
    premiereSession,
    connecterCollaborateur,
    modifierStructure,
    modifierStatutPartage,
    verrouiller,
  };
}
