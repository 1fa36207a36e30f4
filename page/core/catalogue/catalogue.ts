// The five business modules, in the order of menus, navigation, dashboard tiles and backups.
import { moduleCaisse } from './modules/caisse';
import { moduleEnseignements } from './modules/enseignements';
import { moduleIntercession } from './modules/intercession';
import { moduleMembres } from './modules/membres';
import { moduleReunions } from './modules/reunions';
import type { Champ, DefinitionModule, IdModule } from './types';

export { moduleCaisse, moduleEnseignements, moduleIntercession, moduleMembres, moduleReunions };

export const catalogueModules: readonly DefinitionModule[] = [
  moduleReunions,
  moduleIntercession,
  moduleMembres,
  moduleEnseignements,
  moduleCaisse,
];

export const idsModules: readonly IdModule[] = catalogueModules.map((m) => m.id);

/** Store tables holding business records, in catalogue order. */
export const tablesModules: readonly string[] = catalogueModules.map((m) => m.table);

export const modulesParId: Readonly<Record<IdModule, DefinitionModule>> = {
  module1: moduleReunions,
  module2: moduleIntercession,
  module3: moduleMembres,
  module4: moduleEnseignements,
  module5: moduleCaisse,
};

export function estIdModule(id: unknown): id is IdModule {
  return typeof id === 'string' && Object.prototype.hasOwnProperty.call(modulesParId, id);
}

/** The module of that id, or undefined for an unknown id. */
export function moduleParId(id: string): DefinitionModule | undefined {
  return estIdModule(id) ? modulesParId[id] : undefined;
}

/** The module whose records live in that store table, or undefined. */
export function moduleParTable(table: string): DefinitionModule | undefined {
  return catalogueModules.find((m) => m.table === table);
}

export function champParCle(module: Pick<DefinitionModule, 'champs'>, cle: string): Champ | undefined {
  return module.champs.find((c) => c.cle === cle);
}
