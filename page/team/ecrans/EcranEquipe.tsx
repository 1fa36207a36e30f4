// "Équipe & Wi-Fi local": sharing on and off, connected devices, collaborator accounts and their
// invitations, the hand check of a code, and the synchronisation package at the foot.
import { useState, type ComponentType } from 'react';
import type { Compte } from '../../core/comptes/compte';
import type { ChoixConflit, ConflitSync } from '../../core/store';
import { resoudreConflitLocal, retirerPremierConflit, viderConflits } from '../../exchange/conflits';
import { ModaleConflitsSync, useConflitsEnAttente } from '../../exchange/ecrans/conflits';
import { BoutonsPaquetSync } from '../../exchange/ecrans/synchronisation';
import { ouvrirMessageWhatsApp } from '../../hote/sorties/liens';
import { CarteMessage } from '../../ui/CarteMessage';
import { copierTexte } from '../../ui/pressePapiers';
import type { ProprietesEcran } from '../../ui/proprietesEcran';
import { useServices } from '../../ui/services';
import { messageInvitation } from '../equipe/invitations';
import { MESSAGES_EQUIPE } from '../equipe/messages';
import type { RelaisPartage } from '../relais/relais';
import { AppareilsConnectes } from './AppareilsConnectes';
import { BlocInvitation } from './BlocInvitation';
import { CartePartage } from './CartePartage';
import { FormulaireCollaborateur } from './FormulaireCollaborateur';
import { ProgressionEquipe } from './ProgressionEquipe';
import { TableComptes } from './TableComptes';
import { useEquipe } from './useEquipe';
import { VerificationCode } from './VerificationCode';
import './equipe.css';

export interface ProprietesDocumentsEquipe {
  comptes: readonly Compte[];
  /** The server's address while sharing runs, else empty. */
  adresseServeur: string;
  signaler(message: string): void;
}

export interface ProprietesEcranEquipe extends ProprietesEcran {
  relais: RelaisPartage;
  /** The team document's buttons, given by the shell. */
  Documents?: ComponentType<ProprietesDocumentsEquipe>;
  /** Records changed here (package import, conflict settled): counts and relay follow. */
  donneesModifiees(): void;
}

export function EcranEquipe({ c, relais, Documents, donneesModifiees }: ProprietesEcranEquipe) {
  const services = useServices();
  const utilisateur = c.compte.identifiant || 'proprietaire';
  const e = useEquipe(relais, utilisateur);
  const { statut, invitationAffichee: invitation } = e.etat;
  const [nomWifi, setNomWifi] = useState('Wi-Fi Équipe');
  const conflits = useConflitsEnAttente();
  const texteInvitation = invitation ? messageInvitation(c.nomApplication, invitation, nomWifi, c.compte.nom_complet) : '';

  const resoudre = async (conflit: ConflitSync, choix: ChoixConflit) => {
    const r = await resoudreConflitLocal(conflit, choix, utilisateur);
    e.setMessage(r.message);
    if (r.ok) {
      retirerPremierConflit();
      donneesModifiees();
    }
  };

  return (
    <section className="talvor-ecran talvor-equipe" data-testid="ecran-equipe">
      <CartePartage
        statut={statut}
        occupe={e.occupe}
        basculer={() => void e.basculerPartage()}
        documents={Documents && <Documents comptes={e.comptes} adresseServeur={statut.actif ? statut.url_base : ''} signaler={e.setMessage} />}
      />
      <CarteMessage message={e.etat.echecEnvoi ?? ''} erreur testId="echec-envoi-partage" />
      <CarteMessage message={e.message} onFermer={() => e.setMessage('')} testId="message-equipe" />
      {statut.actif && <AppareilsConnectes sessions={statut.sessions} libelleRole={services.libelleRole} revoquer={(t, l) => void e.revoquerAppareil(t, l)} />}
      <FormulaireCollaborateur prefixeTelephone={c.prefixeTelephone} nomWifi={nomWifi} modifierNomWifi={setNomWifi} occupe={e.occupe} creer={e.creer} />
      {invitation && (
        <BlocInvitation
          invitation={invitation}
          message={texteInvitation}
          copierLien={() => void copierTexte(invitation.lien_local).finally(() => e.setMessage(MESSAGES_EQUIPE.lienCopie))}
          copierMessage={() => void copierTexte(texteInvitation).finally(() => e.setMessage(MESSAGES_EQUIPE.messageCopie))}
          envoyerWhatsApp={() => void ouvrirMessageWhatsApp(texteInvitation, invitation.telephone_whatsapp).then((r) => e.setMessage(r.message))}
          partageActif={statut.actif}
          activerPartage={() => void e.basculerPartage()}
          occupe={e.occupe}
          montrer={e.invitationAMontrer === invitation.code}
          montree={e.invitationMontree}
        />
      )}
      <VerificationCode occupe={e.occupe} valider={e.validerCode} />
      <TableComptes comptes={e.comptes} libelleRole={services.libelleRole} occupe={e.occupe} inviter={(x) => void e.inviter(x)} basculer={(x) => void e.basculer(x)} />
      <div className="talvor-carte talvor-barre-outils">
        <BoutonsPaquetSync utilisateur={utilisateur} signaler={e.setMessage} donneesModifiees={donneesModifiees} />
      </div>
      <ModaleConflitsSync file={conflits} resoudre={resoudre} reporter={viderConflits} />
      <ProgressionEquipe texte={e.travail} />
    </section>
  );
}
