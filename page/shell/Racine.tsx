// Root of the page: boot, entry screens, session, theme and form display; the workspace does the rest.
import { useCallback, useEffect, useMemo, useRef, useState, useSyncExternalStore } from 'react';
import { choisirEcranRacine } from './navigation/choixEcran';
import { demarrer, type EtatDemarrage } from './demarrage/demarrer';
import { installerGardeHistorique } from './demarrage/gardeHistorique';
import { useDemandeRetour } from './navigation/useDemandeRetour';
import { marquerRetourTraite } from '../ui/retour';
import { appliquerTheme, enregistrerTheme, lireTheme, lireThemeCompte } from './affichage/theme';
import { appliquerAffichage, enregistrerAffichage, lireAffichage } from './affichage/affichageFormulaire';
import { MOTIFS_VERROUILLAGE } from '../core/comptes/messages';
import { ecrireSessionUid, effacerSessionUid } from '../core/comptes/session';
import { stockageLocal, stockageSession } from '../core/stockage/stockage';
import { useDisposition } from './affichage/useDisposition';
import { useInactivite } from './affichage/useInactivite';
import { LIMITE_COLLABORATEUR_MS, LIMITE_PROPRIETAIRE_MS } from './affichage/inactivite';
import { ContexteServices, type ServicesShell } from '../ui/services';
import { BarreEntree } from './entree/BarreEntree';
import { EcranInitialisation } from './entree/EcranInitialisation';
import { EcranVerrouillage } from './entree/EcranVerrouillage';
import { Espace } from './espace/Espace';
import { declencherTravaux, useTravauxPeriodiques } from './espace/travauxPeriodiques';
import { useRelaisProprietaire } from './partage/useRelaisProprietaire';
import type { ContexteShell } from '../ui/contexteShell';
import type { Compte } from '../core/comptes/compte';
import type { Structure } from '../core/structure/structure';
import type { Theme, AffichageFormulaire } from '../ui/affichage';
import { statutPartageParDefaut } from '../core/partage/statut';

const STATUT_INITIAL = statutPartageParDefaut();
import { clientCollaborateur, outilsConnexion } from './collaborateur/clientPage';
import { compteCollaborateur, MESSAGES_COLLABORATEUR } from '../team/collaborateur';
import { EcranConnexionCollaborateur } from '../team/collaborateur/ecrans';

export function Racine({ services, nomApplication }: { services: ServicesShell; nomApplication: string }) {
  const [etat, setEtat] = useState<EtatDemarrage | null>(null);
  const [erreurDemarrage, setErreurDemarrage] = useState('');
  const [theme, setTheme] = useState<Theme>(() => lireTheme(stockageLocal()));
  const dispositionCourante = useDisposition();
  const telephone = dispositionCourante === 'telephone';
  const [affichage, setAffichage] = useState<AffichageFormulaire>(() => lireAffichage(stockageLocal(), telephone));
  const derniereActivite = useRef(Date.now());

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
          if (t) setTheme(t);
        } else if (e.compte) {
          setTheme(lireTheme(stockageLocal(), e.compte.id));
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
  }, [services]);

  const collab = useSyncExternalStore(clientCollaborateur.abonner, clientCollaborateur.lireEtat);
  const modeCollaborateur = etat?.modeCollaborateur ?? false;
  const compteCollab = useMemo(() => (collab.compte ? compteCollaborateur(collab.compte) : null), [collab.compte]);
  const compte = modeCollaborateur ? compteCollab : (etat?.compte ?? null);
  const connecte = !!compte && !etat?.verrouille;
  const compteId = connecte ? compte.id : undefined;

  useEffect(() => {
    appliquerTheme(theme);
    enregistrerTheme(stockageLocal(), theme, compteId);
  }, [theme, compteId, etat?.modeCollaborateur]);

  useEffect(() => {
    setAffichage(lireAffichage(stockageLocal(), telephone, compteId));
  }, [telephone, compteId]);

  useEffect(() => {
    appliquerAffichage(affichage);
  }, [affichage]);

  const modifierAffichage = useCallback(
    (valeur: AffichageFormulaire) => {
      setAffichage(valeur);
      enregistrerAffichage(stockageLocal(), telephone, valeur, compteId);
    },
    [telephone, compteId],
  );

  const recompter = useCallback(async () => {
    // A collaborator page counts its working tables itself, at every change of them.
    if (modeCollaborateur) return;
    try {
      const compteurs = await services.compterParModule();
      setEtat((e) => (e ? { ...e, compteurs } : e));
    } catch {
      /* counts stay as they were; the next recount catches up */
    }
  }, [services, modeCollaborateur]);

  const verrouiller = useCallback(
    (raison: string) => {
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
    [services, modeCollaborateur],
  );

  const ouvrirSession = useCallback((c: Compte, comptes?: Compte[]) => {
    ecrireSessionUid(c.id);
    derniereActivite.current = Date.now();
    const themeCompte = lireThemeCompte(stockageLocal(), c.id);
    if (themeCompte) setTheme(themeCompte);
    setEtat((e) => (e ? { ...e, compte: c, comptes: comptes ?? e.comptes, verrouille: false, raison: '' } : e));
  }, []);

  const modifierStructure = useCallback((structure: Structure) => {
    setEtat((e) => (e ? { ...e, structure } : e));
  }, []);

  useEffect(() => services.abonnerStructure(modifierStructure), [services, modifierStructure]);

  const modifierStatutPartage = useCallback((statutPartage: EtatDemarrage['statutPartage']) => {
    setEtat((e) => (e ? { ...e, statutPartage } : e));
  }, []);

  // Records written by collaborators over Wi-Fi: counts, and the module list on screen, follow.
  const [versionDonnees, setVersionDonnees] = useState(0);
  const donneesRelayees = useCallback(() => {
    setVersionDonnees((v) => v + 1);
    void recompter();
  }, [recompter]);

  const relais = useRelaisProprietaire({
    actif: etat !== null && !etat.modeCollaborateur,
    statut: etat?.statutPartage ?? STATUT_INITIAL,
    invitations: etat?.invitations ?? [],
    utilisateur: (connecte && compte?.identifiant) || 'proprietaire',
    modifierStatut: modifierStatutPartage,
    donneesAppliquees: donneesRelayees,
  });
  // Periodic works run while the page lives, also behind the lock screen.
  useTravauxPeriodiques({ modeCollaborateur: etat?.modeCollaborateur ?? false, partageActif: etat?.statutPartage.actif ?? false });

  useInactivite({
    actif: connecte,
    limiteMs: modeCollaborateur ? LIMITE_COLLABORATEUR_MS : LIMITE_PROPRIETAIRE_MS,
    derniereActivite,
    expirer: (cause) => {
      if (modeCollaborateur) verrouiller(cause === 'inactivite' ? MESSAGES_COLLABORATEUR.inactivite : MESSAGES_COLLABORATEUR.arrierePlan);
      else verrouiller(cause === 'inactivite' ? MOTIFS_VERROUILLAGE.inactivite : MOTIFS_VERROUILLAGE.arrierePlan);
    },
  });

  const droits = useMemo(() => services.droitsRole(compte?.role ?? ''), [services, compte]);

  const ecran = choisirEcranRacine({
    pret: etat !== null,
    modeCollaborateur,
    compteConnecte: connecte,
    nombreComptes: etat?.comptes.length ?? 0,
    verrouille: etat?.verrouille ?? false,
  });

  // Entering the workspace (a collaborator's sign-in, an unlock) opens the dashboard at its top, not
  // where the entry screen was scrolled to (a phone's keyboard pushes it down).
  const ecranAvant = useRef(ecran);
  useEffect(() => {
    if (ecran === 'espace' && ecranAvant.current !== 'espace') window.scrollTo({ top: 0 });
    ecranAvant.current = ecran;
  }, [ecran]);

  // Outside the workspace a back request has nothing to close: it is consumed so the page never leaves.
  useDemandeRetour(marquerRetourTraite, ecran !== 'espace');

  let contenu;
  if (erreurDemarrage) {
    contenu = (
      <div className="talvor-chargement talvor-chargement-erreur" role="alert">
        Démarrage impossible : {erreurDemarrage}
      </div>
    );
  } else if (ecran === 'chargement' || !etat) {
    // Same as the inline loading screen of index.html, so the hand-over does not flicker.
    contenu = (
      <div className="talvor-chargement">
        <img src="./favicon.svg" width={72} height={72} alt="" />
        <span>Chargement de {nomApplication}...</span>
      </div>
    );
  } else if (ecran === 'connexion-collaborateur') {
    contenu = (
      <div className="talvor-entree">
        <BarreEntree nom={nomApplication} />
        <EcranConnexionCollaborateur
          key={collab.messageConnexion}
          nomApplication={nomApplication}
          structureNom={etat.infoCollaborateur?.structure_nom}
          codeInvitation={etat.infoCollaborateur?.invite ?? ''}
          messageInitial={collab.messageConnexion}
          outils={outilsConnexion}
          onConnecte={async (r) => {
            derniereActivite.current = Date.now();
            await clientCollaborateur.ouvrirSession(r.jeton, r.compte, r.structure);
          }}
        />
      </div>
    );
  } else if (ecran === 'initialisation') {
    contenu = (
      <div className="talvor-entree">
        <BarreEntree nom={nomApplication} />
        <EcranInitialisation
          nomApplication={nomApplication}
          onTermine={async (c, structure) => {
            ouvrirSession(c, [c]);
            modifierStructure(structure);
            await recompter();
          }}
        />
      </div>
    );
  } else if (ecran === 'verrouillage') {
    contenu = (
      <div className="talvor-entree">
        <BarreEntree nom={nomApplication} />
        <EcranVerrouillage
          nomApplication={nomApplication}
          comptes={etat.comptes}
          raison={etat.raison}
          onDeverrouille={(c) => ouvrirSession(c)}
        />
      </div>
    );
  } else if (compte) {
    const contexte: ContexteShell = {
      nomApplication,
      compte,
      droits,
      libelleRole: services.libelleRole(compte.role),
      modeCollaborateur,
      structure: modeCollaborateur ? collab.structure : etat.structure,
      modifierStructure,
      compteurs: modeCollaborateur ? collab.compteurs : etat.compteurs,
      collaborateur: modeCollaborateur ? { enLigne: collab.enLigne, enAttente: collab.enAttente, tables: collab.tables } : undefined,
      recompter,
      theme,
      basculerTheme: () => setTheme((t) => (t === 'clair' ? 'sombre' : 'clair')),
      verrouiller: () => verrouiller(modeCollaborateur ? MESSAGES_COLLABORATEUR.deconnecte : MOTIFS_VERROUILLAGE.manuel),
      disposition: dispositionCourante,
      affichage,
      modifierAffichage,
      statutPartage: etat.statutPartage,
      modifierStatutPartage,
      invitations: etat.invitations,
      prefixeTelephone: etat.prefixeTelephone,
    };
    contenu = <Espace contexte={contexte} relais={relais} versionDonnees={versionDonnees} />;
  }

  return <ContexteServices.Provider value={services}>{contenu}</ContexteServices.Provider>;
}
