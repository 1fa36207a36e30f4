// Titles of the module screen's views: the one the shell shows, and the one of the screen's own bar.
import type { DefinitionModule } from '../../core/catalogue';
import type { VueModule } from '../types';

type Module = Pick<DefinitionModule, 'nom' | 'objetCentral'>;

export function titreVue(vue: VueModule, edition: boolean, m: Module): string {
  if (vue === 'liste') return m.nom;
  return vue === 'formulaire' ? `${edition ? 'Modifier' : 'Nouveau'} — ${m.objetCentral}` : `Fiche — ${m.objetCentral}`;
}

export function titreBarre(vue: VueModule, edition: boolean, m: Module): string {
  return vue === 'formulaire' ? `${edition ? 'Modifier' : 'Nouveau'} · ${m.objetCentral}` : `Fiche · ${m.objetCentral}`;
}
