// The page's IndexedDB database, opened once when the page loads and kept open.
import Dexie, { type Table } from 'dexie';
import { catalogueModules } from './catalogue/catalogue';
import type { Compte } from './comptes/compte';
import type { EntreeJournal } from './journal/entree';
import { FluxChangements } from './store/changements';
import type { Fiche } from './store/fiche';
import { schemaBase } from './store/schema';

/** "talvor_" + the package identifier with every character other than a letter or digit as "_". */
export const NOM_BASE = `talvor_${'com.talvor.velisa'.replace(/[^A-Za-z0-9]/g, '_')}`;

export interface LigneCleValeur {
  cle: string;
  valeur: unknown;
}

export class BaseTalvor extends Dexie {
  comptes!: Table<Compte, string>;
  parametres!: Table<LigneCleValeur, string>;
  journal!: Table<EntreeJournal, string>;
  meta!: Table<LigneCleValeur, string>;
  formation!: Table<Record<string, unknown>, string>;
  /** Which records each committed write touched. */
  readonly changements = new FluxChangements();

  constructor(nom = NOM_BASE) {
    super(nom);
    this.version(1).stores(schemaBase(catalogueModules));
    this.use(this.changements.middleware());
  }

  /** The table of a module, by its table name (see `estTableModule`). */
  tableModule(nom: string): Table<Fiche, string> {
    return this.table(nom) as Table<Fiche, string>;
  }
}

/** Names of the five module tables, in catalogue order. */
export const TABLES_MODULES: readonly string[] = catalogueModules.map((m) => m.table);

export function estTableModule(nom: unknown): nom is string {
  return typeof nom === 'string' && TABLES_MODULES.includes(nom);
}

export const db = new BaseTalvor();
