// The invitation just made: its code, its exact link, the ready message and the link's QR code.
import { useEffect, useMemo, useRef } from 'react';
import type { Invitation } from '../../core/partage/invitation';
import { qrCodeSvg } from '../qr';
import { INVITATION_PARTAGE_ARRETE, LIBELLE_ACTIVER_PARTAGE } from './textes';

interface Props {
  invitation: Invitation;
  message: string;
  copierLien(): void;
  copierMessage(): void;
  envoyerWhatsApp(): void;
  /** While sharing is off the link is the page's own address, which no phone can open. */
  partageActif: boolean;
  activerPartage(): void;
  occupe: boolean;
  /** Just made by the owner's action: scrolled into view once, then `montree` is called. */
  montrer: boolean;
  montree(): void;
}

export const TAILLE_QR_INVITATION = 200;

export function BlocInvitation(p: Props) {
  const { invitation, message } = p;
  const qr = useMemo(() => qrCodeSvg(invitation.lien_local, TAILLE_QR_INVITATION), [invitation.lien_local]);
  const bloc = useRef<HTMLElement>(null);
  const { montrer, montree } = p;

  useEffect(() => {
    if (!montrer) return;
    bloc.current?.scrollIntoView?.({ block: 'start', behavior: 'smooth' });
    montree();
  }, [montrer, montree]);

  return (
    <section ref={bloc} className="talvor-carte talvor-equipe-invitation" data-testid="bloc-invitation" aria-label="Invitation générée">
      <div className="talvor-equipe-invitation-texte">
        <p className="talvor-equipe-code">
          Code d'invitation 15 minutes : <strong data-testid="code-invitation-genere">{invitation.code}</strong>
        </p>
        <p className="talvor-equipe-lien">
          Lien exact : <code data-testid="lien-invitation-genere">{invitation.lien_local}</code>
        </p>
        {!p.partageActif && (
          <div className="talvor-equipe-avis" data-testid="invitation-partage-arrete">
            <p>{INVITATION_PARTAGE_ARRETE}</p>
            <button type="button" className="talvor-btn talvor-btn-principal talvor-btn-petit" data-testid="btn-activer-partage-invitation" disabled={p.occupe} onClick={p.activerPartage}>
              {LIBELLE_ACTIVER_PARTAGE}
            </button>
          </div>
        )}
        <pre className="talvor-equipe-message">{message}</pre>
        <div className="talvor-actions">
          <button type="button" className="talvor-btn" onClick={p.copierLien}>
            Copier le lien
          </button>
          <button type="button" className="talvor-btn" onClick={p.copierMessage}>
            Copier l'invitation
          </button>
          <button type="button" className="talvor-btn talvor-btn-principal" onClick={p.envoyerWhatsApp}>
            Envoyer sur WhatsApp
          </button>
        </div>
      </div>
      {/* A link too long for a QR code gets none: the link and the code above stay the way in. */}
      {qr.ok ? (
        <figure className={`talvor-equipe-qr${p.partageActif ? '' : ' talvor-equipe-qr-attente'}`}>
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
