// The module screen's state, assembled from one hook per concern: the records, the list (search,
// sort, selection), the views, the form, the deletion and the link with the shell.
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { estChampMonetaire, formaterValeurChamp } from '../../core/catalogue';
import { droitsRole, ROLE_ECRAN_PAR_DEFAUT } from '../../core/comptes/roles';
import type { Fiche } from '../../core/store/fiche';
import { ouvrirLienWeb } from '../../hote/sorties';
import { appliquerEnregistrement } from '../actions/enregistrement';
import { resumeWhatsApp } from '../logique/resumeWhatsApp';
import type { ProprietesEcranModule } from '../types';
import { useFichesModule } from './useFichesModule';
import { useFormulaireModule } from './useFormulaireModule';
import { useLiaisonShell } from './useLiaisonShell';
import { useListeModule } from './useListeModule';
import { useOperationUnique } from './useOperationUnique';
import { useSuppressionModule } from './useSuppressionModule';
import { useTelephone } from './useTelephone';
import { useVuesModule } from './useVuesModule';

export function useEcranModule(props: ProprietesEcranModule) {
  const { config, utilisateur } = props;
  const devise = props.devise || 'FCFA';
  const modeFormation = props.modeFormation === true;
  const collaborateur = !!props.tablesExternes && !modeFormation;
  const droits = useMemo(() => droitsRole(props.role ?? ROLE_ECRAN_PAR_DEFAUT), [props.role]);
  const telephone = useTelephone();
  const { fiches, chargement, erreur: erreurLecture, recharger } = useFichesModule(config.table, modeFormation, props.tablesExternes, props.versionDonnees);
  const [message, setMessage] = useState('');
  const operation = useOperationUnique();

  // The screen stays mounted from one module to the next: an outcome belongs to the module it was
  // said in, and does not follow the user to another one.
  const tableDuMessage = useRef(config.table);
  useEffect(() => {
    if (tableDuMessage.current === config.table) return;
    tableDuMessage.current = config.table;
    setMessage('');
  }, [config.table]);

  // Callbacks of the shell may change on every render of the shell: always call the latest.
  const rappels = useRef(props);
  rappels.current = props;

  const liste = useListeModule(config, fiches);
  const { modifierContexte } = liste;
  const vues = useVuesModule(fiches, liste.contexte.scrollY, (scrollY) => modifierContexte({ scrollY }));
  const { vue, ficheVue, actionsLigne } = vues;

  const donneesModifiees = useCallback(async () => {
    await recharger();
    rappels.current.onDonneesModifiees?.();
  }, [recharger]);

  const formulaire = useFormulaireModule({
    config,
    utilisateur,
    modeFormation,
    collaborateur,
    droits,
    operation,
    onMutationExterne: props.onMutationExterne,
    afficherMessage: setMessage,
    montrerFormulaire: () => {
      setMessage('');
      vues.quitterListe('formulaire');
    },
    retourListe: () => retourListe(),
    apresEnregistrement: donneesModifiees,
  });
  const { edition, modifie } = formulaire;

  const suppression = useSuppressionModule({
    table: config.table,
    utilisateur,
    collaborateur,
    droits,
    operation,
    onMutationExterne: props.onMutationExterne,
    afficherMessage: setMessage,
    apresSuppression: async (partis) => {
      liste.oublierSelection(partis);
      if (ficheVue && partis.has(ficheVue.id)) retourListe();
      await donneesModifiees();
    },
  });

  useEffect(() => {
    if (erreurLecture) setMessage(erreurLecture);
  }, [erreurLecture]);

  function retourListe() {
    formulaire.vider();
    vues.allerListe();
  }

  const quitterVue = () => {
    if (vue === 'formulaire' && modifie) formulaire.setDialogueSaisie(true);
    else retourListe();
  };

  const demanderSuppression = (ids: string[], libelle: string) => {
    vues.setActionsLigne(null);
    suppression.demander(ids, libelle);
  };

  const titreVue =
    vue === 'liste' ? config.nom : vue === 'formulaire' ? `${edition ? 'Modifier' : 'Nouveau'} — ${config.objetCentral}` : `Fiche — ${config.objetCentral}`;
  // The shell's back request: close the first open thing, else leave the form or the sheet.
  useLiaisonShell(rappels, vue, titreVue, vue === 'formulaire' && modifie, () => {
    if (actionsLigne) vues.setActionsLigne(null);
    else if (formulaire.dialogueSaisie) formulaire.setDialogueSaisie(false);
    else if (vues.tiroirOutils) vues.setTiroirOutils(false);
    else if (suppression.confirmation) suppression.annuler();
    else if (vue !== 'liste') quitterVue();
    else return false;
    return true;
  });

  const envoyerWhatsApp = (f: Fiche) => {
    const texte = resumeWhatsApp(
      props.structure?.nomOrganisme ?? '',
      config.objetCentral,
      config.champs,
      f,
      (c, v) => formaterValeurChamp(c, v, devise),
      (c) => estChampMonetaire(c.cle, c.type),
    );
    // No recipient: WhatsApp asks whom to send it to; the group's data never goes to a preset number.
    void ouvrirLienWeb(`https://wa.me/?text=${encodeURIComponent(texte)}`);
    setMessage('WhatsApp ouvert avec le récapitulatif de la fiche.');
  };

  // A tool (an import) changed records: reload, and tell the shell at once.
  const outilsModifient = useCallback(() => {
    void recharger();
    rappels.current.onDonneesModifiees?.();
  }, [recharger]);
  // Started synchronously for each call, so the saves of one import share one store batch.
  const creerFiche = useCallback(
    async (valeurs: Record<string, unknown>) => {
      const { onMutationExterne } = rappels.current;
      const issue = await appliquerEnregistrement({ config, valeurs, utilisateur, modeFormation, collaborateur, onMutationExterne });
      if (!issue.ok) throw new Error(issue.message);
    },
    [config, utilisateur, modeFormation, collaborateur],
  );
  const contexteOutils = {
    config,
    devise,
    peutEcrire: droits.peutEcrire,
    afficherMessage: setMessage,
    donneesModifiees: outilsModifient,
    creerFiche,
    partagerFiche: envoyerWhatsApp,
  };
  const ouvrirFiche = (f: Fiche) => {
    setMessage('');
    vues.quitterListe('fiche', f);
  };

  const titreBarre =
    vue === 'formulaire' ? `${edition ? 'Modifier' : 'Nouveau'} · ${config.objetCentral}` : `Fiche · ${config.objetCentral}`;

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
    titreBarre,
  };
}
