// Deleting records: the confirmation asked first, then the deletion, refused to a role without the right.
import { useRef, useState } from 'react';
import type { DroitsRole } from '../../core/comptes/roles';
import { appliquerSuppression } from '../actions/suppression';
import type { ChangementExterne, ResultatMutationExterne } from '../types';
import type { OperationUnique } from './useOperationUnique';

interface Confirmation {
  ids: string[];
  libelle: string;
}

export interface OptionsSuppression {
  table: string;
  utilisateur: string;
  collaborateur: boolean;
  droits: DroitsRole;
  operation: OperationUnique;
  onMutationExterne?: (c: ChangementExterne) => Promise<ResultatMutationExterne>;
  afficherMessage(texte: string): void;
  /** Records that are gone: the screen forgets them (selection, sheet), reloads and tells the shell. */
  apresSuppression(supprimes: ReadonlySet<string>): Promise<void>;
}

const MESSAGE_SANS_DROIT = "Votre rôle ne permet pas la suppression d'enregistrements.";

export function useSuppressionModule(options: OptionsSuppression) {
  const [confirmation, setConfirmation] = useState<Confirmation | null>(null);
  const o = useRef(options);
  o.current = options;

  const demander = (ids: string[], libelle: string) => {
    if (!o.current.droits.peutSupprimer) {
      o.current.afficherMessage(MESSAGE_SANS_DROIT);
      return;
    }
    if (ids.length > 0) setConfirmation({ ids, libelle });
  };

  const confirmer = async () => {
    const { droits, operation, afficherMessage } = o.current;
    if (!confirmation || operation.occupee()) return;
    if (!droits.peutSupprimer) {
      setConfirmation(null);
      afficherMessage(MESSAGE_SANS_DROIT);
      return;
    }
    await operation.executer(async () => {
      const issue = await appliquerSuppression({
        table: o.current.table,
        ids: confirmation.ids,
        utilisateur: o.current.utilisateur,
        collaborateur: o.current.collaborateur,
        onMutationExterne: o.current.onMutationExterne,
      });
      setConfirmation(null);
      o.current.afficherMessage(issue.message);
      if (issue.supprimes.length > 0) await o.current.apresSuppression(new Set(issue.supprimes));
    });
  };

  return { confirmation, demander, confirmer, annuler: () => setConfirmation(null) };
}
