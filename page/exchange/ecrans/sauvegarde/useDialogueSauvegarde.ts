// State of the backup dialog and its two operations. The passphrase lives only here and is dropped
// with the dialog; while an operation runs, a second submit joins it and the dialog cannot close.
import { useCallback, useRef, useState } from 'react';
import { enregistrerFichier } from '../../../hote/sorties';
import { operationExclusive, type OperationExclusive } from '../../exclusif';
import { MESSAGE_ECHEC_SAUVEGARDE, messageSauvegardeCreee, preparerSauvegarde, restaurerSauvegarde } from '../../sauvegarde';
import { INVITATION_VERIFIER, type EtapeDialogue, type FichierChoisi, type ModeSauvegarde } from './textes';
import { verifierSauvegarde } from './verification';

export interface EtatDialogueSauvegarde {
  mode: ModeSauvegarde;
  phrase: string;
  erreur: string;
  /** Restore and check: the chosen file's text. */
  texte: string;
  /** Restore and check: the chosen file's name and date, shown so the owner knows which file this is. */
  fichier?: FichierChoisi;
  /** The running step; none while the dialog waits for the user. */
  etape?: EtapeDialogue;
}

export interface OptionsDialogueSauvegarde {
  /** Signed-in user, written into the restore's journal entry. */
  utilisateur: string;
  /** The settings screen's message line. */
  signaler(message: string, erreur?: boolean): void;
  /** After a restore: the shell takes the new records into account (dashboard counts, sharing). */
  apresRestauration(): void | Promise<void>;
}

export function useDialogueSauvegarde(options: OptionsDialogueSauvegarde) {
  const [etat, setEtat] = useState<EtatDialogueSauvegarde | null>(null);
  const courant = useRef(etat);
  courant.current = etat;
  const rappels = useRef(options);
  rappels.current = options;

  const modifier = useCallback((m: Partial<EtatDialogueSauvegarde>) => setEtat((e) => (e ? { ...e, ...m } : e)), []);

  const executer = useCallback(async () => {
    const e = courant.current;
    if (!e) return;
    const o = rappels.current;
    const surEtape = (etape: EtapeDialogue) => modifier({ etape, erreur: '' });
    try {
      if (e.mode === 'export') {
        const r = await preparerSauvegarde(e.phrase, { surEtape });
        if (!r.ok) return modifier({ etape: undefined, erreur: r.message });
        surEtape('enregistrement');
        const enregistrement = await enregistrerFichier(r.fichier.nomFichier, r.fichier.typeMedia, r.fichier.contenuBase64);
        setEtat(null);
        const message = messageSauvegardeCreee(enregistrement);
        o.signaler(enregistrement.ok ? `${message} ${INVITATION_VERIFIER}` : message, !enregistrement.ok);
        return;
      }
      if (e.mode === 'verification') {
        // Decrypts in memory only: the store is not opened for writing.
        const v = await verifierSauvegarde(e.texte, e.phrase, { surEtape });
        if (!v.ok) return modifier({ etape: undefined, erreur: v.message });
        setEtat(null);
        o.signaler(v.message);
        return;
      }
      const r = await restaurerSauvegarde(e.texte, e.phrase, o.utilisateur || 'proprietaire', { surEtape });
      if (!r.ok) return modifier({ etape: undefined, erreur: r.message });
      setEtat(null);
      o.signaler(r.message);
      await o.apresRestauration();
    } catch (x) {
      modifier({ etape: undefined, erreur: x instanceof Error && x.message ? x.message : MESSAGE_ECHEC_SAUVEGARDE });
    }
  }, [modifier]);

  const operation = useRef<OperationExclusive<[], void> | null>(null);
  operation.current ??= operationExclusive(() => executer());
  const enCours = () => operation.current?.enCours() === true;

  return {
    etat,
    ouvrirExport: () => setEtat({ mode: 'export', phrase: '', erreur: '', texte: '' }),
    ouvrirRestauration: (texte: string, fichier?: FichierChoisi) => setEtat({ mode: 'import', phrase: '', erreur: '', texte, fichier }),
    ouvrirVerification: (texte: string, fichier?: FichierChoisi) => setEtat({ mode: 'verification', phrase: '', erreur: '', texte, fichier }),
    /** Typing clears the error. */
    saisir: (phrase: string) => modifier({ phrase, erreur: '' }),
    valider: () => operation.current?.lancer(),
    fermer: () => {
      if (!enCours()) setEtat(null);
    },
  };
}
