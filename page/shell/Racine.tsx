// Root of the page: boot, entry screens, session, theme and form display; the workspace does the rest.
import { roleDuCompte } from '../core/comptes/roles';
import { useMemo, useState, useSyncExternalStore } from 'react';
import { choisirEcranRacine } from './navigation/choixEcran';
import { lireTheme } from './affichage/theme';
import { stockageLocal } from '../core/stockage/stockage';
import { useDisposition } from './affichage/useDisposition';
import { useApparence } from './affichage/useApparence';
import { ContexteServices, type ServicesShell } from '../ui/services';
import { Chargement, EcranEntree, ErreurDemarrage } from './entree/EcranEntree';
import { Espace } from './espace/Espace';
import { useDemarrage } from './demarrage/useDemarrage';
import { useEcranRacine } from './navigation/useEcranRacine';
import { usePartageRacine } from './partage/usePartageRacine';
import { useSession } from './session/useSession';
import type { ContexteShell } from '../ui/contexteShell';
import type { Theme } from '../ui/affichage';
import { clientCollaborateur } from './collaborateur/clientPage';
import { compteCollaborateur } from '../team/collaborateur';

export function Racine({ services, nomApplication }: { services: ServicesShell; nomApplication: string }) {
  const [theme, setTheme] = useState<Theme>(() => lireTheme(stockageLocal()));
  const dispositionCourante = useDisposition();
  const telephone = dispositionCourante === 'telephone';
  const { etat, setEtat, erreurDemarrage } = useDemarrage(services, setTheme);

  const collab = useSyncExternalStore(clientCollaborateur.abonner, clientCollaborateur.lireEtat);
  const modeCollaborateur = etat?.modeCollaborateur ?? false;
  const compteCollab = useMemo(() => (collab.compte ? compteCollaborateur(collab.compte) : null), [collab.compte]);
  const compte = modeCollaborateur ? compteCollab : (etat?.compte ?? null);
  const connecte = !!compte && !etat?.verrouille;
  const compteId = connecte ? compte.id : undefined;

  const { affichage, modifierAffichage } = useApparence({ theme, telephone, compteId, modeCollaborateur: etat?.modeCollaborateur });
  const session = useSession({ services, setEtat, modeCollaborateur, connecte, choisirTheme: setTheme });
  const { ouvrirSession, modifierStructure, recompter } = session;
  const { relais, versionDonnees } = usePartageRacine({
    etat,
    utilisateur: (connecte && compte?.identifiant) || 'proprietaire',
    modifierStatut: session.modifierStatutPartage,
    recompter,
  });

  const droits = useMemo(() => services.droitsRole(roleDuCompte(compte ?? {})), [services, compte]);

  const ecran = choisirEcranRacine({
    pret: etat !== null,
    modeCollaborateur,
    compteConnecte: connecte,
    nombreComptes: etat?.comptes.length ?? 0,
    verrouille: etat?.verrouille ?? false,
  });
  useEcranRacine(ecran);

  let contenu;
  if (erreurDemarrage) {
    contenu = <ErreurDemarrage message={erreurDemarrage} />;
  } else if (ecran === 'chargement' || !etat) {
    contenu = <Chargement nomApplication={nomApplication} />;
  } else if (ecran !== 'espace') {
    contenu = (
      <EcranEntree
        ecran={ecran}
        nomApplication={nomApplication}
        etat={etat}
        messageConnexion={collab.messageConnexion}
        onConnecteCollaborateur={session.connecterCollaborateur}
        onInitialise={session.premiereSession}
        onDeverrouille={(c) => ouvrirSession(c)}
      />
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
      verrouiller: session.verrouiller,
      disposition: dispositionCourante,
      affichage,
      modifierAffichage,
      statutPartage: etat.statutPartage,
      modifierStatutPartage: session.modifierStatutPartage,
      invitations: etat.invitations,
      prefixeTelephone: etat.prefixeTelephone,
    };
    contenu = <Espace contexte={contexte} relais={relais} versionDonnees={versionDonnees} />;
  }

  return <ContexteServices.Provider value={services}>{contenu}</ContexteServices.Provider>;
}
