// Writing from the module screen: the record form and the deletion, and the moves between views they cause.
import type { ListeModule } from './useListeModule';
import { useFormulaireModule, type OptionsFormulaire } from './useFormulaireModule';
import { useSuppressionModule } from './useSuppressionModule';
import type { useVuesModule } from './useVuesModule';

interface Options extends Omit<OptionsFormulaire, 'montrerFormulaire' | 'retourListe' | 'apresEnregistrement'> {
  vues: ReturnType<typeof useVuesModule>;
  liste: ListeModule;
  /** Reloads the records and tells the shell. */
  donneesModifiees(): Promise<void>;
}

export function useEditionModule({ vues, liste, donneesModifiees, ...o }: Options) {
  const formulaire = useFormulaireModule({
    ...o,
    montrerFormulaire: () => {
      o.afficherMessage('');
      vues.quitterListe('formulaire');
    },
    retourListe: () => retourListe(),
    apresEnregistrement: donneesModifiees,
  });

  const suppression = useSuppressionModule({
    table: o.config.table,
    utilisateur: o.utilisateur,
    collaborateur: o.collaborateur,
    droits: o.droits,
    operation: o.operation,
    onMutationExterne: o.onMutationExterne,
    afficherMessage: o.afficherMessage,
    apresSuppression: async (partis) => {
      liste.oublierSelection(partis);
      if (vues.ficheVue && partis.has(vues.ficheVue.id)) retourListe();
      await donneesModifiees();
    },
  });

  function retourListe() {
    formulaire.vider();
    vues.allerListe();
  }

  /** Leaving the form asks first when it holds unsaved input. */
  const quitterVue = () => {
    if (vues.vue === 'formulaire' && formulaire.modifie) formulaire.setDialogueSaisie(true);
    else retourListe();
  };

  const demanderSuppression = (ids: string[], libelle: string) => {
    vues.setActionsLigne(null);
    suppression.demander(ids, libelle);
  };

  /** The shell's back request: closes the first open thing, else leaves the form or the sheet; false
   *  when there is nothing to close. */
  const reculer = (): boolean => {
    if (vues.actionsLigne) vues.setActionsLigne(null);
    else if (formulaire.dialogueSaisie) formulaire.setDialogueSaisie(false);
    else if (vues.tiroirOutils) vues.setTiroirOutils(false);
    else if (suppression.confirmation) suppression.annuler();
    else if (vues.vue !== 'liste') quitterVue();
    else return false;
    return true;
  };

  return { formulaire, suppression, retourListe, quitterVue, demanderSuppression, reculer };
}
