// The sharing card: what sharing is, the team document, the server's state and the start/stop toggle.
import type { ReactNode } from 'react';
import type { StatutPartage } from '../../core/partage/statut';

interface Props {
  statut: StatutPartage;
  occupe: boolean;
  basculer(): void;
  /** The team document's two buttons, placed by the shell. */
  documents?: ReactNode;
}

export function CartePartage({ statut, occupe, basculer, documents }: Props) {
  const actif = statut.actif;
  return (
    <section className="talvor-carte talvor-equipe-partage">
      <h2>Partage Wi-Fi local multi-appareils</h2>
      <p className="talvor-muet">
        Transformez cet appareil maître en serveur Wi-Fi local (zéro cloud). Vos collaborateurs se connectent via leur navigateur ou QR
        Code sur le même réseau Wi-Fi.
      </p>
      <div className="talvor-barre-outils">
        {documents}
        <span className={`talvor-badge ${actif ? 'talvor-badge-vert' : 'talvor-badge-gris'}`} data-testid="badge-serveur-wifi">
          {actif ? `Actif · ${statut.url_base}` : 'Serveur Wi-Fi arrêté'}
        </span>
        <button
          type="button"
          className={`talvor-btn ${actif ? 'talvor-btn-danger' : 'talvor-btn-principal'}`}
          data-testid="btn-toggle-wifi"
          disabled={occupe}
          onClick={basculer}
        >
          {actif ? 'Arrêter le partage Wi-Fi' : 'Activer le partage Wi-Fi local'}
        </button>
      </div>
    </section>
  );
}
