// Tables, keys and indexes of the page's database, module tables derived from the catalogue.

/** What the schema needs of a module definition. */
export interface ModuleSchema {
  table: string;
  colonnes: readonly string[];
}

export const TABLES_FIXES: Readonly<Record<string, string>> = {
  comptes: 'id, identifiant, role, actif',
  parametres: 'cle',
  // `sequence` orders the chain; unique so that two appends can never claim the same place.
  journal: 'id, horodatage, action, cible, &sequence',
  meta: 'cle',
  formation: 'id, apprenant_id, module_id, etat',
};

/** Primary key `id`, then `cree_le`, `est_exemple`, `est_formation` and the first four list columns. */
export function indexModule(module: ModuleSchema): string {
  const index: string[] = [];
  for (const cle of ['cree_le', 'est_exemple', 'est_formation', ...module.colonnes.slice(0, 4)]) {
    if (!index.includes(cle)) index.push(cle);
  }
  return ['id', ...index].join(', ');
}

export function schemaBase(modules: readonly ModuleSchema[]): Record<string, string> {
  const schema: Record<string, string> = { ...TABLES_FIXES };
  for (const m of modules) schema[m.table] = indexModule(m);
  return schema;
}
