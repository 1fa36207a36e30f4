// The module screen: list, record form and record sheet of one catalogue module.
import { EMPLACEMENTS_VIDES } from '../ui/emplacements';
import { BarreContextuelleModule } from './composants/communs/BarreContextuelleModule';
import { DialogueSaisie, DialogueSuppression } from './composants/communs/Dialogues';
import { MessageInfo } from './composants/communs/MessageInfo';
import { VueFiche } from './composants/fiche/VueFiche';
import { VueFormulaire } from './composants/formulaire/VueFormulaire';
import { FeuilleActionsLigne } from './composants/liste/FeuilleActionsLigne';
import { VueListe } from './composants/liste/VueListe';
import { useEcranModule } from './crochets/useEcranModule';
import { ContexteEmplacements } from './crochets/useEmplacements';
import { titreFiche } from './logique/titreFiche';
import type { ProprietesEcranModule } from './types';
import './styles/module.css';
import './styles/liste.css';
import './styles/formulaire.css';

export type { ProprietesEcranModule, VueModule } from './types';

/** Changing the module or the training mode starts the screen afresh (list, that module's list state). */
export function EcranModule(props: ProprietesEcranModule) {
  return <EcranModuleInterne key={`${props.config.id}|${props.modeFormation ? 'formation' : 'operationnel'}`} {...props} />;
}

function EcranModuleInterne(props: ProprietesEcranModule) {
  const m = useEcranModule(props);
  const { config, devise, droits, vues, formulaire, suppression, liste, enCours } = m;
  const { vue, ficheVue, actionsLigne } = vues;
  const { edition } = formulaire;
  const { selection } = liste;

  return (
    <ContexteEmplacements.Provider value={props.emplacements ?? EMPLACEMENTS_VIDES}>
      <section className="talvor-module" data-testid={`module-${config.id}`} ref={vues.racine}>
        {vue !== 'liste' && (
          <BarreContextuelleModule titre={m.titreBarre} libelleFermer={vue === 'formulaire' ? 'Annuler' : 'Fermer'} onQuitter={m.quitterVue} />
        )}
        <MessageInfo texte={m.message} onFermer={() => m.setMessage('')} />

        {vue === 'liste' && (
          <VueListe
            config={config}
            devise={devise}
            peutEcrire={droits.peutEcrire}
            peutSupprimer={droits.peutSupprimer}
            telephone={m.telephone}
            fiches={m.fiches}
            chargement={m.chargement}
            contexte={liste.contexte}
            onContexte={liste.modifierContexte}
            selection={selection}
            onSelection={liste.choisirSelection}
            tiroirOutils={vues.tiroirOutils}
            onTiroirOutils={vues.setTiroirOutils}
            contexteOutils={m.contexteOutils}
            onAjouter={formulaire.ouvrirNouveau}
            onOuvrir={m.ouvrirFiche}
            onModifier={formulaire.ouvrirEdition}
            onActionsLigne={vues.setActionsLigne}
            onSupprimerSelection={(ids) => m.demanderSuppression(ids, `${ids.length} élément(s) sélectionné(s)`)}
          />
        )}

        {vue === 'formulaire' && (
          <VueFormulaire
            config={config}
            devise={devise}
            edition={!!edition}
            valeurs={formulaire.valeurs}
            erreurs={formulaire.erreurs}
            enCours={enCours}
            onChange={formulaire.changerValeur}
            onEnregistrer={() => void formulaire.enregistrer()}
            onAnnuler={m.quitterVue}
            onEntrainer={
              !edition && !m.modeFormation && props.onEntrainerFormulaire
                ? () => {
                    m.rappels.current.onDirtyChange?.(false);
                    m.rappels.current.onEntrainerFormulaire?.();
                  }
                : undefined
            }
          />
        )}

        {vue === 'fiche' && ficheVue && (
          <VueFiche
            config={config}
            fiche={ficheVue}
            devise={devise}
            peutEcrire={droits.peutEcrire}
            peutSupprimer={droits.peutSupprimer}
            contexte={m.contexteOutils}
            onModifier={() => formulaire.ouvrirEdition(ficheVue)}
            onSupprimer={() => m.demanderSuppression([ficheVue.id], `cette fiche (${config.objetCentral})`)}
            onWhatsApp={() => m.envoyerWhatsApp(ficheVue)}
          />
        )}

        {actionsLigne && (
          <FeuilleActionsLigne
            moduleId={config.id}
            fiche={actionsLigne}
            peutEcrire={droits.peutEcrire}
            peutSupprimer={droits.peutSupprimer}
            contexte={m.contexteOutils}
            onOuvrir={() => m.ouvrirFiche(actionsLigne)}
            onModifier={() => formulaire.ouvrirEdition(actionsLigne)}
            onSupprimer={() => m.demanderSuppression([actionsLigne.id], titreFiche(actionsLigne))}
            onFermer={() => vues.setActionsLigne(null)}
          />
        )}

        {formulaire.dialogueSaisie && (
          <DialogueSaisie
            enCours={enCours}
            onContinuer={() => formulaire.setDialogueSaisie(false)}
            onAbandonner={m.retourListe}
            onEnregistrer={() => void formulaire.enregistrer()}
          />
        )}

        {suppression.confirmation && (
          <DialogueSuppression
            libelle={suppression.confirmation.libelle}
            enCours={enCours}
            onAnnuler={suppression.annuler}
            onConfirmer={() => void suppression.confirmer()}
          />
        )}
      </section>
    </ContexteEmplacements.Provider>
  );
}
