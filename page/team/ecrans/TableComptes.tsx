// Every account of this device with its state; collaborators can be invited again, revoked or re-enabled.
import type { Compte } from '../../core/comptes/compte';

interface Props {
  comptes: readonly Compte[];
  libelleRole(role: string): string;
  occupe: boolean;
  inviter(compte: Compte): void;
  basculer(compte: Compte): void;
}

export function TableComptes({ comptes, libelleRole, occupe, inviter, basculer }: Props) {
  return (
    <section className="talvor-carte talvor-table-cadre">
      <table className="talvor-table talvor-equipe-lignes" data-testid="table-comptes-equipe">
        <thead>
          <tr>
            <th scope="col">Identifiant</th>
            <th scope="col">Nom</th>
            <th scope="col">Rôle</th>
            <th scope="col">Premier accès</th>
            <th scope="col">Statut</th>
            <th scope="col">Actions</th>
          </tr>
        </thead>
        <tbody>
          {comptes.map((c) => {
            const proprietaire = c.role === 'proprietaire';
            return (
              <tr key={c.id} data-testid={`compte-${c.identifiant}`}>
                <td data-colonne="Identifiant">{c.identifiant}</td>
                <td data-colonne="Nom">{c.nom_complet}</td>
                <td data-colonne="Rôle">{libelleRole(c.role)}</td>
                <td data-colonne="Premier accès">
                  {proprietaire ? (
                    '—'
                  ) : c.premier_acces === true ? (
                    <span className="talvor-badge talvor-badge-orange">À personnaliser</span>
                  ) : (
                    <span className="talvor-badge talvor-badge-vert">Personnalisé</span>
                  )}
                </td>
                <td data-colonne="Statut">
                  <span className={`talvor-badge ${c.actif ? 'talvor-badge-vert' : 'talvor-badge-rouge'}`}>{c.actif ? 'Actif' : 'Révoqué'}</span>
                </td>
                <td data-colonne="Actions">
                  {proprietaire ? (
                    'Maître'
                  ) : (
                    <div className="talvor-equipe-actions">
                      {c.actif && (
                        <button type="button" className="talvor-btn talvor-btn-petit" disabled={occupe} onClick={() => inviter(c)}>
                          Inviter (15 min)
                        </button>
                      )}
                      <button
                        type="button"
                        className={`talvor-btn talvor-btn-petit${c.actif ? ' talvor-btn-danger' : ''}`}
                        disabled={occupe}
                        onClick={() => basculer(c)}
                      >
                        {c.actif ? 'Révoquer' : 'Réactiver'}
                      </button>
                    </div>
                  )}
                </td>
              </tr>
            );
          })}
        </tbody>
      </table>
    </section>
  );
}
