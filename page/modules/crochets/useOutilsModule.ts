// What the screen hands the tools in its places (imports, documents, sharing): its save of a new
// record, its reload, its information line and the WhatsApp summary of a record.
import { useCallback, type MutableRefObject } from 'react';
import { estChampMonetaire, formaterValeurChamp, type DefinitionModule } from '../../core/catalogue';
import type { DroitsRole } from '../../core/comptes/roles';
import type { Fiche } from '../../core/store/fiche';
import { ouvrirLienWeb } from '../../hote/sorties';
import { appliquerEnregistrement } from '../actions/enregistrement';
import { resumeWhatsApp } from '../logique/resumeWhatsApp';
import type { ProprietesEcranModule } from '../types';

interface Options {
  config: DefinitionModule;
  devise: string;
  droits: DroitsRole;
  utilisateur: string;
  modeFormation: boolean;
  collaborateur: boolean;
  /** The shell's latest props. */
  rappels: MutableRefObject<ProprietesEcranModule>;
  recharger(): Promise<void>;
  afficherMessage(texte: string): void;
}

export function useOutilsModule({ config, devise, droits, utilisateur, modeFormation, collaborateur, rappels, recharger, afficherMessage }: Options) {
  const envoyerWhatsApp = (f: Fiche) => {
    const texte = resumeWhatsApp(
      rappels.current.structure?.nomOrganisme ?? '',
      config.objetCentral,
      config.champs,
      f,
      (c, v) => formaterValeurChamp(c, v, devise),
      (c) => estChampMonetaire(c.cle, c.type),
    );
    // No recipient: WhatsApp asks whom to send it to; the group's data never goes to a preset number.
    void ouvrirLienWeb(`https://wa.me/?text=${encodeURIComponent(texte)}`);
    afficherMessage('WhatsApp ouvert avec le récapitulatif de la fiche.');
  };

  // A tool (an import) changed records: reload, and tell the shell at once.
  const donneesModifiees = useCallback(() => {
    void recharger();
    rappels.current.onDonneesModifiees?.();
  }, [recharger, rappels]);
  // Started synchronously for each call, so the saves of one import share one store batch.
  const creerFiche = useCallback(
    async (valeurs: Record<string, unknown>) => {
      const { onMutationExterne } = rappels.current;
      const issue = await appliquerEnregistrement({ config, valeurs, utilisateur, modeFormation, collaborateur, onMutationExterne });
      if (!issue.ok) throw new Error(issue.message);
    },
    [config, utilisateur, modeFormation, collaborateur, rappels],
  );

  const contexteOutils = {
    config,
    devise,
    peutEcrire: droits.peutEcrire,
    afficherMessage,
    donneesModifiees,
    creerFiche,
    partagerFiche: envoyerWhatsApp,
  };
  return { envoyerWhatsApp, contexteOutils };
}
