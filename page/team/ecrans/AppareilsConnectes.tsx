// The collaborator devices with an active session, each of which can be disconnected.
import type { SessionWifi } from '../../core/partage/session';
import { heureMinuteSeconde } from '../equipe/invitations';

interface Props {
  sessions: readonly Partial<SessionWifi>[];
  libelleRole(role: string): string;
  revoquer(token: string, libelle: string): void;
}

export function AppareilsConnectes({ sessions, libelleRole, revoquer }: Props) {
  return (
    <section className="talvor-carte" data-testid="appareils-connectes">
      <h2>Appareils secondaires connectés ({sessions.length})</h2>
      {sessions.length === 0 ? (
        <p className="talvor-muet">
          Aucun collaborateur connecté pour le moment. Créez un collaborateur ci-dessous et partagez-lui son QR Code ou son lien
          d'invitation (15 min).
        </p>
      ) : (
        <div className="talvor-table-cadre">
          <table className="talvor-table talvor-equipe-lignes" data-testid="table-appareils">
            <thead>
              <tr>
                <th scope="col">Collaborateur</th>
                <th scope="col">Rôle</th>
                <th scope="col">Appareil</th>
                <th scope="col">Dernière activité</th>
                <th scope="col">Action</th>
              </tr>
            </thead>
            <tbody>
              {sessions.map((s, i) => (
                <tr key={s.token ?? i}>
                  <td data-colonne="Collaborateur">
                    {s.nom_complet} ({s.identifiant})
                  </td>
                  <td data-colonne="Rôle">{libelleRole(String(s.role ?? ''))}</td>
                  <td data-colonne="Appareil">{s.device_label}</td>
                  <td data-colonne="Dernière activité">{heureMinuteSeconde(s.derniere_activite_ms)}</td>
                  <td data-colonne="Action">
                    <button
                      type="button"
                      className="talvor-btn talvor-btn-petit talvor-btn-danger"
                      disabled={!s.token}
                      onClick={() => revoquer(String(s.token), `${s.identifiant} (${s.device_label})`)}
                    >
                      Révoquer cet appareil
                    </button>
                  </td>
                </tr>
              ))}
            </tbody>
          </table>
        </div>
      )}
    </section>
  );
}
