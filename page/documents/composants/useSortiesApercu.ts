// The viewer's save and print actions for a document of the training and help screens, with the
// status sentence each leaves: the operation's own message, else the caller's fixed texts.
import { useState } from 'react';
import type { ResultatOperation } from '../../hote/sorties';
import type { MessagesApercu } from '../../ui/documentsFormation';
import { messageErreurExport, messageErreurImpression } from '../messages';
import { texteIssue } from './issue';

export function useSortiesApercu(
  messages: MessagesApercu,
  sauver: (ouvrir: boolean) => Promise<Partial<ResultatOperation>>,
  imprimer: () => Promise<Partial<ResultatOperation>>,
) {
  const [statut, setStatut] = useState('');
  const enregistrer = async (ouvrir: boolean) => {
    try {
      const r = await sauver(ouvrir);
      setStatut(texteIssue(r, ouvrir ? messages.ouvert : messages.enregistre, messages.exportImpossible));
    } catch (erreur) {
      setStatut(messages.exportImpossible ?? messageErreurExport(erreur));
    }
  };
  const lancerImpression = async () => {
    try {
      setStatut(texteIssue(await imprimer(), messages.impression, messages.impressionImpossible));
    } catch (erreur) {
      setStatut(messages.impressionImpossible ?? messageErreurImpression(erreur));
    }
  };
  return { statut, enregistrer, imprimer: lancerImpression };
}
