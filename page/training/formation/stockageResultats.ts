// The learner's results in the store's "formation" table, and the training records of each module.
import { db } from '../../core/db';
import type { DefinitionModule } from '../../core/catalogue';
import { resultatsDeLApprenant, type ResultatFormation } from './resultat';

export async function lireResultats(apprenant: string): Promise<Map<string, ResultatFormation>> {
  return resultatsDeLApprenant(await db.formation.where('apprenant_id').equals(apprenant).toArray(), apprenant);
}

/** Replaces the learner's earlier result for the module. */
export async function enregistrerResultat(r: ResultatFormation): Promise<void> {
  await db.formation.put({ ...r });
}

/** Records marked as training records, per module id. */
export async function compterFichesFormation(modules: readonly Pick<DefinitionModule, 'id' | 'table'>[]): Promise<Map<string, number>> {
  const comptes = new Map<string, number>();
  for (const m of modules) comptes.set(m.id, await db.tableModule(m.table).filter((f) => f.est_formation === true).count());
  return comptes;
}
