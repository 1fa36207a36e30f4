// The safety copy stored in the page's own database before any installer is fetched: every module
// table, training records included, the organisation settings and the number of accounts.
import { AppDescriptor } from '../../core/application';
import { maintenantIso } from '../../core/aleatoire';
import { db, TABLES_MODULES } from '../../core/db';
import { CLE_STRUCTURE } from '../../core/structure/enregistrement';
import { CLE_META_SAUVEGARDE_PREVENTIVE } from './messages';

export interface CopiePreventive {
  cree_le_utc: string;
  version_avant_maj: string;
  identifiant_paquet: string;
  total_fiches: number;
  structure: unknown;
  comptes_nb: number;
  tables: Record<string, unknown[]>;
}

export function composerCopie(tables: Record<string, unknown[]>, structure: unknown, comptesNb: number, creeLe: string): CopiePreventive {
  return {
    cree_le_utc: creeLe,
    version_avant_maj: AppDescriptor.version,
    identifiant_paquet: AppDescriptor.identifiantPaquet,
    total_fiches: Object.values(tables).reduce((n, lignes) => n + lignes.length, 0),
    structure: structure ?? null,
    comptes_nb: comptesNb,
    tables,
  };
}

/** Reads and writes in one transaction, replacing the previous copy; answers the number of records. */
export function sauvegarderCopiePreventive(): Promise<number> {
  const tables = TABLES_MODULES.map((t) => db.table(t));
  return db.transaction('rw', [...tables, db.parametres, db.comptes, db.meta], async () => {
    const contenu: Record<string, unknown[]> = {};
    for (const t of tables) contenu[t.name] = await t.toArray();
    const structure = (await db.parametres.get(CLE_STRUCTURE))?.valeur;
    const copie = composerCopie(contenu, structure, await db.comptes.count(), maintenantIso());
    await db.meta.put({ cle: CLE_META_SAUVEGARDE_PREVENTIVE, valeur: copie });
    return copie.total_fiches;
  });
}
