// Per-module counts of the dashboard without reading the tables whole at every recount: the store
// counts a table's records itself; only the training records, left out of the counts, must be known,
// and they are learnt once by a sliced pass over the table, then followed from the change feed.
import type { BaseTalvor } from '../../core/db';
import type { Changements } from '../../core/store/changements';
import type { Fiche } from '../../core/store/fiche';

const TRANCHE = 2000;

const pause = () => new Promise((ok) => setTimeout(ok, 0));

export class CompteursModules {
  /** Ids of the training records, per table; absent while unknown. */
  private readonly formation = new Map<string, Set<string>>();
  private travail: Promise<unknown> = Promise.resolve();

  constructor(
    private readonly base: BaseTalvor,
    private readonly modules: readonly { id: string; table: string }[],
  ) {
    base.changements.abonner((c) => this.recevoir(c));
  }

  /** Records whose `est_formation` is not true, per module id. */
  async compter(): Promise<Record<string, number>> {
    // The feed tells after the completion event of a transaction the caller may just have awaited.
    await pause();
    return this.enFile(async () => {
      const comptes: Record<string, number> = {};
      for (const m of this.modules) {
        const formation = this.formation.get(m.table) ?? (await this.apprendre(m.table));
        comptes[m.id] = (await this.base.tableModule(m.table).count()) - formation.size;
      }
      return comptes;
    });
  }

  private enFile<T>(travail: () => Promise<T>): Promise<T> {
    const suite = this.travail.then(travail);
    this.travail = suite.catch(() => undefined);
    return suite;
  }

  private recevoir(c: Changements): void {
    for (const m of this.modules) {
      const t = c.get(m.table);
      if (!t) continue;
      if (t.entiere) {
        void this.enFile(async () => this.formation.delete(m.table));
        continue;
      }
      const ids = [...t.ids];
      void this.enFile(async () => {
        const formation = this.formation.get(m.table);
        if (!formation) return;
        try {
          const lues = await this.base.tableModule(m.table).bulkGet(ids);
          ids.forEach((id, i) => (lues[i]?.est_formation === true ? formation.add(id) : formation.delete(id)));
        } catch {
          this.formation.delete(m.table);
        }
      });
    }
  }

  /** One pass over the table in key order, a slice at a time so that the page stays responsive. */
  private async apprendre(table: string): Promise<Set<string>> {
    const t = this.base.tableModule(table);
    const formation = new Set<string>();
    let dernier: string | null = null;
    for (;;) {
      const tranche: Fiche[] = await (dernier === null ? t.orderBy(':id') : t.where(':id').above(dernier)).limit(TRANCHE).toArray();
      for (const f of tranche) if (f.est_formation === true) formation.add(f.id);
      if (tranche.length < TRANCHE) break;
      dernier = tranche[tranche.length - 1].id;
      await pause();
    }
    this.formation.set(table, formation);
    return formation;
  }
}
