// The collaborator's status banner under the top bar: online or offline, who is signed in, what waits.
import './collaborateur.css';
interface Props {
  enLigne: boolean;
  nomComplet: string;
  libelleRole: string;
  enAttente: number;
  onSynchroniser(): void;
  onDeconnecter(): void;
}

export function BanniereCollaborateur({ enLigne, nomComplet, libelleRole, enAttente, onSynchroniser, onDeconnecter }: Props) {
  return (
    <div className="talvor-banniere talvor-banniere-wifi" style={{ background: enLigne ? '#1D3F91' : '#B45309', color: '#fff' }} data-testid="banniere-wifi-secondaire" role="status">
      <span>
        <span data-testid="statut-wifi-secondaire">{enLigne ? 'Connecté au Wi-Fi équipe' : 'Hors ligne (brouillons locaux actifs)'}</span>
        {` · ${nomComplet} (${libelleRole})`}
        {enAttente > 0 && (
          <>
            {' '}
            <b data-testid="compteur-brouillons-wifi">{`· ${enAttente} opération(s) en attente`}</b>
          </>
        )}
      </span>
      <button type="button" className="talvor-btn talvor-btn-petit" data-testid="btn-sync-wifi-maintenant" onClick={onSynchroniser}>
        Synchroniser
      </button>
      <button type="button" className="talvor-btn talvor-btn-petit" data-testid="btn-deconnexion-wifi" onClick={onDeconnecter}>
        Déconnexion
      </button>
    </div>
  );
}
