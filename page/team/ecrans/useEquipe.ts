// The team screen's state and actions: the relay's shared state, the account list and the message line.
import { useCallback, useEffect, useState, useSyncExternalStore } from 'react';
import type { Compte } from '../../core/comptes/compte';
import { lireComptes } from '../../core/comptes/acces';
import { texteErreur } from '../../hote/pont';
import type { SaisieCollaborateur } from '../equipe/collaborateurs';
import { basculerActivation, creerCollaborateur, inviterCompte, validerCodeManuel, type ResultatEquipe } from '../equipe/operations';
import { messageEchecStockage } from '../equipe/messages';
import type { RelaisPartage } from '../relais/relais';
import { PROGRESSION_EQUIPE } from './textes';

export function useEquipe(relais: RelaisPartage, utilisateur: string) {
  const etat = useSyncExternalStore(relais.abonner, relais.lire);
  const [comptes, setComptes] = useState<Compte[]>([]);
  const [message, setMessage] = useState('');
  const [occupe, setOccupe] = useState(false);
  /** What runs now, said while it runs (hashing a new account's secrets takes seconds on an old PC). */
  const [travail, setTravail] = useState('');
  /** Code of the invitation just made by an action here: the screen brings it into view once. */
  const [invitationAMontrer, setInvitationAMontrer] = useState('');

  const rechargerComptes = useCallback(async () => {
    try {
      setComptes(await lireComptes());
    } catch (e) {
      setMessage(messageEchecStockage(texteErreur(e)));
    }
  }, []);

  useEffect(() => {
    void rechargerComptes();
  }, [rechargerComptes, etat.versionComptes]);

  /** Runs one action at a time and shows its outcome; a new list or invitation goes to the relay. */
  const executer = useCallback(
    async (texteTravail: string, action: () => Promise<ResultatEquipe>, apres?: (r: ResultatEquipe) => Promise<void>): Promise<boolean> => {
      setOccupe(true);
      setTravail(texteTravail);
      try {
        const r = await action();
        if (r.invitations) relais.definirInvitations(r.invitations);
        if (r.invitation) relais.afficherInvitation(r.invitation);
        if (r.ok) await apres?.(r);
        setMessage(r.message);
        if (r.invitation) setInvitationAMontrer(r.invitation.code);
        return r.ok;
      } finally {
        setOccupe(false);
        setTravail('');
      }
    },
    [relais],
  );

  const creer = (saisie: SaisieCollaborateur) =>
    executer(
      PROGRESSION_EQUIPE.creation,
      () => creerCollaborateur(saisie, relais.adresseBase(), utilisateur),
      async () => {
        await rechargerComptes();
        await relais.pousserInstantane().catch(() => undefined);
      },
    );

  const inviter = (compte: Compte) =>
    executer(
      PROGRESSION_EQUIPE.invitation,
      () => inviterCompte(compte, relais.adresseBase()),
      () => relais.pousserInstantane().catch(() => undefined),
    );

  // A revoked collaborator's sessions end on the server at once, whether or not a snapshot goes through.
  const basculer = (compte: Compte) =>
    executer(
      PROGRESSION_EQUIPE.activation,
      () => basculerActivation(compte.id, utilisateur),
      async () => {
        await rechargerComptes();
        await relais.apresActivation(compte.id);
      },
    );

  const invitationMontree = useCallback(() => setInvitationAMontrer(''), []);

  const validerCode = (code: string) => executer(PROGRESSION_EQUIPE.verification, () => validerCodeManuel(code));

  const basculerPartage = async () => {
    setOccupe(true);
    setTravail(etat.statut.actif ? PROGRESSION_EQUIPE.arret : PROGRESSION_EQUIPE.demarrage);
    try {
      setMessage((await relais.basculerPartage()).message);
    } finally {
      setOccupe(false);
      setTravail('');
    }
  };

  const revoquerAppareil = async (token: string, libelle: string) => {
    setTravail(PROGRESSION_EQUIPE.appareil);
    try {
      setMessage((await relais.revoquerAppareil(token, libelle)).message);
    } finally {
      setTravail('');
    }
  };

  return {
    etat,
    comptes,
    message,
    setMessage,
    occupe,
    travail,
    invitationAMontrer,
    invitationMontree,
    creer,
    inviter,
    basculer,
    validerCode,
    basculerPartage,
    revoquerAppareil,
  };
}
