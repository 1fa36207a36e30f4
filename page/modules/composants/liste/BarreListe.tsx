import type { DefinitionModule } from '../../../core/catalogue';
import { FILTRE_TOUS } from '../../logique/recherche';

/** Search box, status filter and the "+" button. */
export function BarreListe({
  config,
  recherche,
  filtreStatut,
  peutEcrire,
  onRecherche,
  onFiltre,
  onAjouter,
}: {
  config: DefinitionModule;
  recherche: string;
  filtreStatut: string;
  peutEcrire: boolean;
  onRecherche(t: string): void;
  onFiltre(f: string): void;
  onAjouter(): void;
}) {
  const statut = config.champs.find((c) => c.type === 'statut');
  return (
    <div className="talvor-module-barre-liste">
      <input
        type="search"
        className="talvor-module-recherche"
        placeholder="Rechercher…"
        aria-label={`Rechercher dans ${config.nom}`}
        data-testid={`recherche-${config.id}`}
        value={recherche}
        onChange={(e) => onRecherche(e.target.value)}
      />
      {statut && (
        <select
          className="talvor-module-filtre"
          aria-label="Filtrer par statut"
          data-testid={`filtre-${config.id}`}
          value={filtreStatut}
          onChange={(e) => onFiltre(e.target.value)}
        >
          <option value={FILTRE_TOUS}>Tous</option>
          {(statut.options ?? []).map((o) => (
            <option key={o} value={o}>
              {o}
            </option>
          ))}
        </select>
      )}
      {peutEcrire && (
        <button
          type="button"
          className="talvor-module-bouton-ajouter"
          aria-label={`Ajouter ${config.objetCentral}`}
          title={`Ajouter ${config.objetCentral}`}
          data-testid={`ajouter-${config.id}`}
          onClick={onAjouter}
        >
          +
        </button>
      )}
    </div>
  );
}
