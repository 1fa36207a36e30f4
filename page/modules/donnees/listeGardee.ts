// One kept list per module table, read once and then followed record by record from the database's
// change feed, shared by every screen that shows the table. Screens never hold a second full copy:
// they derive their views (training or not, sorted, filtered) from this one list.
import { db } from '../../core/db';
import type { Changements } from '../../core/store/changements';
import { lireFiches } from '../../core/store/enregistrement';
import type { Fiche } from '../../core/store/fiche';
import { texteValeur } from '../logique/types';

/** Where a kept list reads its table and learns what changed. */
export interface SourceListe {
  lireTout(): Promise<Fiche[]>;
  lire(ids: readonly string[]): Promise<(Fiche | undefined)[]>;
  abonner(suiveur: (c: Changements) => void): () => void;
}

export interface EtatListe {
  /** All records of the table, latest change first; null until first read. */
  fiches: readonly Fiche[] | null;
  erreur: string;
  /** Changes were told that the list does not show yet. */
  enRetard: boolean;
}

/**
 * Latest change first; on equal instants, key order — the order a whole read followed by
 * `ordonnerParModification` gives, so a list patched record by record equals one read again.
 */
export function comparerOrdreListe(a: Fiche, b: Fiche): number {
  const x = texteValeur(a.modifie_le);
  const y = texteValeur(b.modifie_le);
  if (x !== y) return x < y ? 1 : -1;
  return a.id < b.id ? -1 : a.id > b.id ? 1 : 0;
}

/** `liste` without the records named in `retires`, with `ajouts` merged in at their places. */
export function remplacerDansListe(liste: readonly Fiche[], retires: ReadonlySet<string>, ajouts: readonly Fiche[]): Fiche[] {
  const nouvelles = ajouts.slice().sort(comparerOrdreListe);
  const resultat: Fiche[] = [];
  let j = 0;
  for (const f of liste) {
    if (retires.has(f.id)) continue;
    while (j < nouvelles.length && comparerOrdreListe(nouvelles[j], f) < 0) resultat.push(nouvelles[j++]);
    resultat.push(f);
  }
  while (j < nouvelles.length) resultat.push(nouvelles[j++]);
  return resultat;
}

const estFiche = (v: unknown): v is Fiche => !!v && typeof v === 'object' && typeof (v as { id?: unknown }).id === 'string';

export class ListeGardee {
  private etatCourant: EtatListe = { fiches: null, erreur: '', enRetard: false };
  private readonly auditeurs = new Set<() => void>();
  /** Changes received before the first read ended, or while the previous update ran. */
  private attente: { ids: Set<string>; entiere: boolean } = { ids: new Set(), entiere: false };
  private travail: Promise<void> = Promise.resolve();
  private chargement: Promise<void> | null = null;

  constructor(
    private readonly source: SourceListe,
    private readonly table: string,
  ) {
    source.abonner((c) => this.recevoir(c));
  }

  readonly etat = (): EtatListe => this.etatCourant;

  readonly abonner = (auditeur: () => void): (() => void) => {
    this.auditeurs.add(auditeur);
    return () => this.auditeurs.delete(auditeur);
  };

  /** Reads the table the first time (or again after a failed read); later calls share that read. */
  charger(): Promise<void> {
    if (this.etatCourant.fiches && !this.etatCourant.erreur) return this.aJour();
    this.chargement ??= this.enFile(async () => {
      this.attente = { ids: new Set(), entiere: false };
      await this.relire();
      // Changes committed while the table was being read.
      await this.appliquer();
    }).finally(() => (this.chargement = null));
    return this.chargement;
  }

  /** Resolves once every change committed before the call is in the list. */
  async aJour(): Promise<void> {
    // The feed tells after the transaction's completion event, which may come after the writer resumed.
    await new Promise((ok) => setTimeout(ok, 0));
    await this.travail;
  }

  private recevoir(c: Changements): void {
    const t = c.get(this.table);
    if (!t) return;
    for (const id of t.ids) this.attente.ids.add(id);
    if (t.entiere) this.attente.entiere = true;
    // Before the first read nothing is shown: that read will see these changes.
    if (this.etatCourant.fiches === null) return;
    if (!this.etatCourant.enRetard) this.publier({ ...this.etatCourant, enRetard: true });
    void this.enFile(() => this.appliquer());
  }

  private enFile(travail: () => Promise<void>): Promise<void> {
    const suite = this.travail.then(travail);
    this.travail = suite.catch(() => undefined);
    return suite;
  }

  private async appliquer(): Promise<void> {
    const { ids, entiere } = this.attente;
    if (ids.size === 0 && !entiere) {
      if (this.etatCourant.enRetard) this.publier({ ...this.etatCourant, enRetard: false });
      return;
    }
    this.attente = { ids: new Set(), entiere: false };
    const courantes = this.etatCourant.fiches;
    if (entiere || courantes === null || this.etatCourant.erreur) {
      await this.relire();
      return;
    }
    try {
      const liste = [...ids];
      const lues = (await this.source.lire(liste)).filter(estFiche);
      this.publier({ fiches: remplacerDansListe(courantes, ids, lues), erreur: '', enRetard: this.enAttente() });
    } catch (e) {
      // What could not be read is read again whole at the next change or opening.
      this.publier({ fiches: courantes, erreur: messageLecture(e), enRetard: false });
    }
  }

  private async relire(): Promise<void> {
    try {
      const toutes = (await this.source.lireTout()).filter(estFiche);
      this.publier({ fiches: toutes.sort(comparerOrdreListe), erreur: '', enRetard: this.enAttente() });
    } catch (e) {
      this.publier({ fiches: this.etatCourant.fiches, erreur: messageLecture(e), enRetard: false });
    }
  }

  private enAttente(): boolean {
    return this.attente.ids.size > 0 || this.attente.entiere;
  }

  private publier(etat: EtatListe): void {
    this.etatCourant = etat;
    this.auditeurs.forEach((a) => a());
  }
}

function messageLecture(e: unknown): string {
  return `Lecture des données impossible : ${e instanceof Error ? e.message : String(e)}`;
}

const sourceLocale: Omit<SourceListe, 'lireTout' | 'lire'> = { abonner: (s) => db.changements.abonner(s) };
const gardees = new Map<string, ListeGardee>();

/** The kept list of a module table of the page's database, made at first use and kept while the page lives. */
export function listeGardee(table: string): ListeGardee {
  let l = gardees.get(table);
  if (!l) {
    l = new ListeGardee(
      {
        ...sourceLocale,
        lireTout: () => lireFiches(table),
        lire: (ids) => db.tableModule(table).bulkGet([...ids]),
      },
      table,
    );
    gardees.set(table, l);
  }
  return l;
}

// Views of one kept list for the training flag: shared by the screens, made once per list version.
const vuesParMode = new WeakMap<readonly Fiche[], { [mode: string]: readonly Fiche[] }>();

/** The records whose training flag equals `modeFormation`, in the list's order. */
export function fichesDuMode(fiches: readonly Fiche[], modeFormation: boolean): readonly Fiche[] {
  let vues = vuesParMode.get(fiches);
  if (!vues) vuesParMode.set(fiches, (vues = {}));
  const cle = String(modeFormation);
  let v = vues[cle];
  if (!v) {
    const garder = (f: Fiche) => (f.est_formation === true) === modeFormation;
    // Usually no training record exists: the kept list itself is the view.
    v = fiches.every(garder) ? fiches : fiches.filter(garder);
    vues[cle] = v;
  }
  return v;
}
