// Which records each committed write touched, per table. Every write of the page goes through the
// database, so followers (the sharing relay, the kept module lists) learn what changed without
// reading whole tables to find out. A write that cannot name its records (a cleared table, a range
// deletion) marks its table as changed whole.
import type { DBCore, DBCoreMutateRequest, DBCoreMutateResponse, DBCoreTable, Middleware } from 'dexie';

export interface ChangementsTable {
  /** Primary keys written or deleted (as text). */
  ids: Set<string>;
  /** The table changed in a way no list of keys tells: read it again whole. */
  entiere: boolean;
}

/** Table name → what changed in it. */
export type Changements = Map<string, ChangementsTable>;

function noter(c: Changements, table: string, ids: Iterable<unknown>, entiere = false): void {
  let t = c.get(table);
  if (!t) c.set(table, (t = { ids: new Set(), entiere: false }));
  for (const id of ids) t.ids.add(String(id));
  if (entiere) t.entiere = true;
}

/** Adds what `source` holds to `cible`. */
export function fusionnerChangements(cible: Changements, source: Changements): void {
  for (const [table, t] of source) noter(cible, table, t.ids, t.entiere);
}

function clesEcrites(table: DBCoreTable, req: DBCoreMutateRequest, res: DBCoreMutateResponse): unknown[] | null {
  switch (req.type) {
    case 'add':
    case 'put': {
      if (res.results) return res.results;
      if (req.keys) return req.keys;
      const chemin = table.schema.primaryKey.keyPath;
      if (typeof chemin !== 'string') return null;
      return req.values.map((v) => (v as Record<string, unknown> | null)?.[chemin]);
    }
    case 'delete':
      return req.keys;
    default:
      return null;
  }
}

/**
 * The database's change feed. Each follower gets the changes of every transaction that completed
 * after it subscribed; an aborted transaction tells nothing.
 */
export class FluxChangements {
  private readonly suiveurs = new Set<(c: Changements) => void>();

  abonner(suiveur: (c: Changements) => void): () => void {
    this.suiveurs.add(suiveur);
    return () => this.suiveurs.delete(suiveur);
  }

  private publier(c: Changements): void {
    if (c.size > 0) this.suiveurs.forEach((s) => s(c));
  }

  /** The Dexie middleware that feeds this flux; `db.use(flux.middleware())`. */
  middleware(): Middleware<DBCore> {
    const enCours = new WeakMap<object, Changements>();
    const rattacher = (trans: object): Changements => {
      let c = enCours.get(trans);
      if (c) return c;
      c = new Map();
      enCours.set(trans, c);
      const t = trans as Partial<EventTarget>;
      if (typeof t.addEventListener === 'function') {
        const fini = c;
        t.addEventListener('complete', () => this.publier(fini));
      } else {
        // No transaction events (not an IndexedDB transaction): told at once, after this write.
        queueMicrotask(() => {
          enCours.delete(trans);
          this.publier(c!);
        });
      }
      return c;
    };
    return {
      stack: 'dbcore',
      name: 'talvorChangements',
      create: (down) => ({
        ...down,
        table: (nom) => {
          const table = down.table(nom);
          return {
            ...table,
            mutate: async (req) => {
              const res = await table.mutate(req);
              const ids = clesEcrites(table, req, res);
              noter(rattacher(req.trans as object), nom, ids ?? [], ids === null);
              return res;
            },
          };
        },
      }),
    };
  }
}

/** Keeps what the flux tells until taken: one per follower. */
export class SuiviChangements {
  private recus: Changements = new Map();
  private readonly arret: () => void;

  constructor(flux: FluxChangements) {
    this.arret = flux.abonner((c) => fusionnerChangements(this.recus, c));
  }

  /** What changed since the last call (or since the follower started). */
  prendre(): Changements {
    const c = this.recus;
    this.recus = new Map();
    return c;
  }

  /** Puts back changes taken but not dealt with (a failed push), merged with any newer ones. */
  rendre(c: Changements): void {
    fusionnerChangements(this.recus, c);
  }

  /** Whether anything is waiting, without taking it. */
  enAttente(): boolean {
    return this.recus.size > 0;
  }

  fermer(): void {
    this.arret();
    this.recus.clear();
  }
}
