// The invitation just made: its code, its exact link, the ready message and the link's QR code.
import { useMemo } from 'react';
import type { Invitation } from '../../core/partage/invitation';
import { qrCodeSvg } from '../qr';

interface Props {
  invitation: Invitation;
  message: string;
  copierLien(): void;
  copierMessage(): void;
  envoyerWhatsApp(): void;
}

export const TAILLE_QR_INVITATION = 200;

export function BlocInvitation({ invitation, message, copierLien, copierMessage, envoyerWhatsApp }: Props) {
  const qr = useMemo(() => qrCodeSvg(invitation.lien_local, TAILLE_QR_INVITATION), [invitation.lien_local]);
  return (
    <section className="talvor-carte talvor-equipe-invitation" data-testid="bloc-invitation">
      <div className="talvor-equipe-invitation-texte">
        <p>
          Code d'invitation 15 minutes : <strong data-testid="code-invitation-genere">{invitation.code}</strong>
        </p>
        <p className="talvor-coupe">
          Lien exact : <code data-testid="lien-invitation-genere">{invitation.lien_local}</code>
        </p>
        <pre className="talvor-equipe-message">{message}</pre>
        <div className="talvor-barre-outils">
          <button type="button" className="talvor-btn" onClick={copierLien}>
            Copier le lien
          </button>
          <button type="button" className="talvor-btn" onClick={copierMessage}>
            Copier l'invitation
          </button>
          <button type="button" className="talvor-btn talvor-btn-principal" onClick={envoyerWhatsApp}>
            Envoyer sur WhatsApp
          </button>
        </div>
      </div>
      {/* A link too long for a QR code gets none: the link and the code above stay the way in. */}
      {qr.ok ? (
        <figure className="talvor-equipe-qr">
          <img src={qr.adresse} width={176} height={176} alt={`QR Code invitation ${invitation.code}`} data-testid="qr-invitation-wifi" />
          <figcaption>Scanner pour rejoindre</figcaption>
        </figure>
      ) : (
        <p className="talvor-muet" data-testid="qr-invitation-absent">
          {qr.message}
        </p>
      )}
    </section>
  );
}
