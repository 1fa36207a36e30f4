// The module screen's state, assembled from one hook per concern: the records, the list (search,
// sort, selection), the views, the form, the deletion and the link with the shell.
import { useCallback, useMemo, useRef } from 'react';
import { droitsRole, ROLE_ECRAN_PAR_DEFAUT } from '../../core/comptes/roles';
import type { Fiche } from '../../core/store/fiche';
import { titreBarre, titreVue } from '../logique/titresVue';
import type { ProprietesEcranModule } from '../types';
import { useFichesModule } from './useFichesModule';
import { useEditionModule } from './useEditionModule';
import { useLiaisonShell } from './useLiaisonShell';
import { useListeModule } from './useListeModule';
import { useMessageModule } from './useMessageModule';
import { useOperationUnique } from './useOperationUnique';
import { useOutilsModule } from './useOutilsModule';
import { useTelephone } from './useTelephone';
import { useVuesModule } from './useVuesModule';

export function useEcranModule(props: ProprietesEcranModule) {
  const { config, utilisateur } = props;
  const devise = props.devise || 'FCFA';
  const modeFormation = props.modeFormation === true;
  const collaborateur = !!props.tablesExternes && !modeFormation;
  const droits = useMemo(() => droitsRole(props.role ?? ROLE_ECRAN_PAR_DEFAUT), [props.role]);
  const telephone = useTelephone();
  const { fiches, chargement, erreur: erreurLecture, recharger } = useFichesModule(config.table, modeFormation, props.tablesExternes);
  const [message, setMessage] = useMessageModule(config.table, erreurLecture);
  const operation = useOperationUnique();

  // Callbacks of the shell may change on every render of the shell: always call the latest.
  const rappels = useRef(props);
  rappels.current = props;

  const liste = useListeModule(config, fiches);
  const { modifierContexte } = liste;
  const vues = useVuesModule(fiches, liste.contexte.scrollY, (scrollY) => modifierContexte({ scrollY }));
  const { vue } = vues;

  const donneesModifiees = useCallback(async () => {
    await recharger();
    rappels.current.onDonneesModifiees?.();
  }, [recharger]);

  const { formulaire, suppression, retourListe, quitterVue, demanderSuppression, reculer } = useEditionModule({
    config,
    utilisateur,
    modeFormation,
    collaborateur,
    droits,
    operation,
    onMutationExterne: props.onMutationExterne,
    afficherMessage: setMessage,
    vues,
    liste,
    donneesModifiees,
  });
  const { edition, modifie } = formulaire;

  useLiaisonShell(rappels, vue, titreVue(vue, !!edition, config), vue === 'formulaire' && modifie, reculer);

  const { envoyerWhatsApp, contexteOutils } = useOutilsModule({
    config,
    devise,
    droits,
    utilisateur,
    modeFormation,
    collaborateur,
    rappels,
    recharger,
    afficherMessage: setMessage,
  });
  const ouvrirFiche = (f: Fiche) => {
    setMessage('');
    vues.quitterListe('fiche', f);
  };

  return {
    config,
    devise,
    modeFormation,
    droits,
    telephone,
    fiches,
    chargement,
    message,
    setMessage,
    rappels,
    liste,
    vues,
    formulaire,
    suppression,
    enCours: operation.enCours,
    quitterVue,
    retourListe,
    demanderSuppression,
    envoyerWhatsApp,
    ouvrirFiche,
    contexteOutils,
    titreBarre: titreBarre(vue, !!edition, config),
  };
}
