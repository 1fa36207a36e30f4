// The team screen's writes: each one stores the account or the invitation list with its journal
// entry in one transaction, reading the list inside it so that a relay cycle merging the server's
// list at the same moment loses nothing.
import { db } from '../../core/db';
import type { Compte } from '../../core/comptes/compte';
import { ajouterEntreeJournal } from '../../core/journal/ajout';
import type { Invitation } from '../../core/partage/invitation';
import { ecrireInvitations, lireInvitations } from '../../core/partage/invitationsStockees';
import { texteErreur } from '../../hote/pont';
import { construireCompte, defautSaisie, type SaisieCollaborateur } from './collaborateurs';
import { ajouterInvitation, creerInvitation, validiteInvitation } from './invitations';
import {
  MESSAGES_EQUIPE,
  messageCodeValide,
  messageCollaborateurCree,
  messageEchecStockage,
  messageNouvelleInvitation,
  messageReactivation,
  messageRevocation,
} from './messages';

export interface ResultatEquipe {
  ok: boolean;
  message: string;
  /** The invitation to display, when one was made. */
  invitation?: Invitation;
  /** The invitation list as stored now, when it changed. */
  invitations?: Invitation[];
}

class Refus extends Error {}

async function enTransaction(travail: () => Promise<ResultatEquipe>): Promise<ResultatEquipe> {
  try {
    return await travail();
  } catch (e) {
    return { ok: false, message: e instanceof Refus ? e.message : messageEchecStockage(texteErreur(e)) };
  }
}

async function ajouterALaListe(invitation: Invitation): Promise<Invitation[]> {
  const liste = ajouterInvitation(await lireInvitations(), invitation);
  await ecrireInvitations(liste);
  return liste;
}

export async function creerCollaborateur(s: SaisieCollaborateur, adresseBase: string, utilisateur: string): Promise<ResultatEquipe> {
  return enTransaction(async () => {
    const defaut = defautSaisie(s, await db.comptes.toArray());
    if (defaut) return { ok: false, message: defaut };
    const compte = await construireCompte(s);
    const invitation = creerInvitation(compte, adresseBase);
    const invitations = await db.transaction('rw', db.comptes, db.meta, db.journal, async () => {
      // Checked again: the hashing leaves time for a second submit of the same identifier.
      if (defautSaisie(s, await db.comptes.toArray())) throw new Refus(MESSAGES_EQUIPE.identifiantExistant);
      await db.comptes.add(compte);
      const liste = await ajouterALaListe(invitation);
      await ajouterEntreeJournal(db, utilisateur, 'AJOUT_COLLABORATEUR', compte.identifiant, compte.role);
      return liste;
    });
    return { ok: true, message: messageCollaborateurCree(invitation.code), invitation, invitations };
  });
}

/** A new invitation for an existing active account; older ones stay valid until they expire. */
export async function inviterCompte(compte: Compte, adresseBase: string): Promise<ResultatEquipe> {
  return enTransaction(async () => {
    const invitation = creerInvitation(compte, adresseBase);
    const invitations = await db.transaction('rw', db.meta, () => ajouterALaListe(invitation));
    return { ok: true, message: messageNouvelleInvitation(compte.nom_complet, invitation.code), invitation, invitations };
  });
}

/** Revokes an active collaborator or re-enables a revoked one; the owner's account is never touched. */
export async function basculerActivation(compteId: string, utilisateur: string): Promise<ResultatEquipe & { compte?: Compte }> {
  let compte: Compte | undefined;
  const r = await enTransaction(() =>
    db.transaction('rw', db.comptes, db.journal, async () => {
      const stocke = await db.comptes.get(compteId);
      if (!stocke || stocke.role === 'proprietaire') throw new Refus(messageEchecStockage('compte introuvable.'));
      compte = { ...stocke, actif: !stocke.actif };
      await db.comptes.put(compte);
      const action = compte.actif ? 'REACTIVATION_COLLAB' : 'REVOCATION_COLLAB';
      await ajouterEntreeJournal(db, utilisateur, action, compte.identifiant, compte.role);
      return { ok: true, message: compte.actif ? messageReactivation(compte.identifiant) : messageRevocation(compte.identifiant) };
    }),
  );
  return r.ok ? { ...r, compte } : r;
}

/** The owner checks a code a collaborator reads out, and marks it used. */
export async function validerCodeManuel(saisi: string, maintenant = new Date()): Promise<ResultatEquipe> {
  const code = String(saisi).trim();
  if (!/^\d{6}$/.test(code)) return { ok: false, message: MESSAGES_EQUIPE.codeASixChiffres };
  return enTransaction(() =>
    db.transaction('rw', db.meta, db.journal, async () => {
      const liste = await lireInvitations();
      const trouvee = liste.find((i) => i.code === code);
      if (!trouvee) return { ok: false, message: MESSAGES_EQUIPE.codeIntrouvable };
      const v = validiteInvitation(trouvee, code, maintenant);
      if (!v.valide) return { ok: false, message: v.raison || MESSAGES_EQUIPE.codeRefuse };
      const invitations = liste.map((i) => (i === trouvee ? { ...i, statut: 'consommee' } : i));
      await ecrireInvitations(invitations);
      await ajouterEntreeJournal(db, trouvee.identifiant, 'INVITATION_VALIDEE', code, '15min_ok');
      return { ok: true, message: messageCodeValide(code, trouvee.nom_complet, trouvee.identifiant), invitations };
    }),
  );
}
