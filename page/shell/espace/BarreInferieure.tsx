// Phone bottom bar: the first three modules and "Plus".
import { Icone } from '../../ui/Icone';
import type { DefinitionModule } from '../../core/catalogue';

interface Props {
  modules: readonly DefinitionModule[];
  moduleActif: string | null;
  plusOuvert: boolean;
  ouvrirModule(id: string): void;
  basculerPlus(): void;
}

export function BarreInferieure({ modules, moduleActif, plusOuvert, ouvrirModule, basculerPlus }: Props) {
  return (
    <nav className="talvor-barre-bas" aria-label="Navigation mobile" data-testid="barre-navigation-bas">
      {modules.slice(0, 3).map((m) => (
        <button
          key={m.id}
          type="button"
          className={`talvor-btn-bas${moduleActif === m.id ? ' actif' : ''}`}
          aria-current={moduleActif === m.id ? 'page' : undefined}
          data-testid={`bas-${m.id}`}
          title={m.nom}
          onClick={() => ouvrirModule(m.id)}
        >
          <Icone nom={m.icone} taille={22} />
          <span>{m.nomCourt || m.nom}</span>
        </button>
      ))}
      <button
        type="button"
        className={`talvor-btn-bas${plusOuvert ? ' actif' : ''}`}
        aria-expanded={plusOuvert}
        aria-controls="talvor-drawer-plus"
        data-testid="btn-nav-plus"
        onClick={basculerPlus}
      >
        <Icone nom="bouton-plus" taille={22} />
        <span>Plus</span>
      </button>
    </nav>
  );
}
