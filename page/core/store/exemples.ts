// The ten example records of the catalogue.
import { maintenantIso } from '../aleatoire';
import { catalogueModules } from '../catalogue/catalogue';
import { db, TABLES_MODULES } from '../db';
import { ajouterEntreeJournal } from '../journal/ajout';
import type { Fiche } from './fiche';
import { fermerLotOuvert } from './lotOuvert';

function tablesModules() {
  return TABLES_MODULES.map((nom) => db.tableModule(nom));
}

/**
 * Writes the example records that are missing ("ex-" + module id + "-" + n); an existing one is
 * left as it is, whatever it now holds. Journals the number written, also 0. Returns that number.
 */
export function genererExemples(utilisateur: string): Promise<number> {
  const maintenant = maintenantIso();
  fermerLotOuvert();
  return db.transaction('rw', [...tablesModules(), db.journal], async () => {
    let ecrits = 0;
    for (const module of catalogueModules) {
      const t = db.tableModule(module.table);
      for (let n = 1; n <= module.exemples.length; n++) {
        const id = `ex-${module.id}-${n}`;
        if ((await t.get(id)) !== undefined) continue;
        const valeurs: Record<string, unknown> = { ...module.exemples[n - 1] };
        for (const champ of module.champs) {
          if (champ.type === 'calcule' && champ.calcule) valeurs[champ.cle] = champ.calcule(valeurs);
        }
        const fiche: Fiche = {
          ...valeurs,
          id,
          op_uuid: `op-${id}`,
          version_enregistrement: 1,
          cree_le: maintenant,
          modifie_le: maintenant,
          est_exemple: true,
          est_formation: false,
        };
        await t.put(fiche);
        ecrits++;
      }
    }
    await ajouterEntreeJournal(db, utilisateur, 'GENERATION_EXEMPLES', 'tous_modules', `nb=${ecrits}`);
    return ecrits;
  });
}

/**
 * Deletes every record still marked as an example (an edited example is a real record by then).
 * Writes no tombstones. Journals the total, also 0, and returns it.
 */
export function effacerExemples(utilisateur: string): Promise<number> {
  fermerLotOuvert();
  return db.transaction('rw', [...tablesModules(), db.journal], async () => {
    let total = 0;
    for (const t of tablesModules()) {
      const ids = await t.filter((f) => f.est_exemple === true).primaryKeys();
      await t.bulkDelete(ids);
      total += ids.length;
    }
    await ajouterEntreeJournal(db, utilisateur, 'EFFACEMENT_EXEMPLES', 'tous_modules', `nb=${total}`);
    return total;
  });
}
