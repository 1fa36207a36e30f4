// The snapshot the owner's page pushes to the sharing server, kept as one JSON text per part. A
// part is read and serialised again only after a write to the tables it comes from, so a relay
// cycle in which nothing changed costs no reading and no serialising; and a cycle after one
// collaborator's change reads one module table, not all of them.
import Dexie from 'dexie';
import { AppDescriptor } from '../../core/application';
import { db, TABLES_MODULES } from '../../core/db';
import { lireFiches, lireTombstones, type Tombstone } from '../../core/store';
import { CLE_STRUCTURE } from '../../core/structure/enregistrement';
import { abonnerStructure, structureCourante } from '../../core/structure/courante';
import { normaliserStructure } from '../../core/structure/structure';
import { CLE_INVITATIONS, estInvitation, type Invitation } from '../../core/partage/invitation';
import { reparerTexteJson } from '../../core/texte';

type Partie = 'structure' | 'comptes' | 'invitations' | 'tombstones' | string;

const PARTIES: readonly Partie[] = ['structure', 'comptes', 'invitations', ...TABLES_MODULES, 'tombstones'];

/** Parts fed by each table of the database. */
function partiesDeTable(table: string): readonly Partie[] {
  if (TABLES_MODULES.includes(table)) return [table];
  switch (table) {
    case 'comptes':
      return ['comptes'];
    case 'meta':
      return ['invitations', 'tombstones'];
    case 'parametres':
      return ['structure'];
    default:
      return [];
  }
}

/** Each invitation with `expire_le_ms`, filled from `expire_le` when missing. */
export function invitationsPourInstantane(liste: readonly Invitation[]): Invitation[] {
  return liste.map((i) => {
    if (typeof i.expire_le_ms === 'number') return i;
    const ms = Date.parse(String(i.expire_le ?? ''));
    return Number.isNaN(ms) ? i : { ...i, expire_le_ms: ms };
  });
}

/** The stored settings over their defaults; the settings shown when none are stored. */
export async function lireStructurePartagee(): Promise<object> {
  const ligne = await db.parametres.get(CLE_STRUCTURE);
  return ligne ? normaliserStructure(ligne.valeur) : structureCourante();
}

/** The stored invitation list, else the one held in memory, each with `expire_le_ms`. */
export async function lireInvitationsPartagees(enMemoire: () => readonly Invitation[]): Promise<Invitation[]> {
  const ligne = await db.meta.get(CLE_INVITATIONS);
  const liste = Array.isArray(ligne?.valeur) ? (ligne.valeur as unknown[]).filter(estInvitation) : enMemoire();
  return invitationsPourInstantane(liste);
}

export interface InstantaneConstruit {
  texte: string;
  /** Whether any part differs from the previous build. */
  change: boolean;
}

export class SourceInstantane {
  private readonly sales = new Set<Partie>(PARTIES);
  private readonly textes = new Map<Partie, string>();
  private readonly arrets: Array<() => void> = [];

  /** `invitationsEnMemoire` serve when no list was ever stored. */
  constructor(private readonly invitationsEnMemoire: () => readonly Invitation[] = () => []) {
    const ecoute = (parties: Record<string, unknown>) => {
      for (const cle of Object.keys(parties)) {
        // "idb://<database>/<table>/<index>"
        const [, , base, table] = cle.split('/');
        if (base === db.name) partiesDeTable(table).forEach((p) => this.sales.add(p));
      }
    };
    Dexie.on('storagemutated', ecoute);
    this.arrets.push(() => Dexie.on('storagemutated').unsubscribe(ecoute));
    this.arrets.push(abonnerStructure(() => this.sales.add('structure')));
  }

  /** Every part is read again at the next build. */
  toutRelire(): void {
    PARTIES.forEach((p) => this.sales.add(p));
  }

  fermer(): void {
    this.arrets.splice(0).forEach((a) => a());
  }

  private lire(partie: Partie): Promise<unknown> {
    switch (partie) {
      case 'structure':
        return lireStructurePartagee();
      case 'comptes':
        return db.comptes.toArray();
      case 'invitations':
        return lireInvitationsPartagees(this.invitationsEnMemoire);
      case 'tombstones':
        return lireTombstones();
      default:
        return lireFiches(partie).then((fiches) => fiches.filter((f) => f.est_formation !== true));
    }
  }

  /** The tombstones the last build carried (a delta then sends only those that differ). */
  derniersTombstones(): Tombstone[] {
    const texte = this.textes.get('tombstones');
    return texte ? (JSON.parse(texte) as Tombstone[]) : [];
  }

  /** The snapshot text; only the parts written since the last build are read again. */
  async construire(): Promise<InstantaneConstruit> {
    // Taken before reading: a write that lands during the reads marks its part again for next time.
    const aLire = PARTIES.filter((p) => this.sales.has(p));
    aLire.forEach((p) => this.sales.delete(p));
    let change = false;
    try {
      const valeurs = await Promise.all(aLire.map((p) => this.lire(p)));
      aLire.forEach((p, i) => {
        // One lone surrogate in one record would make the server refuse the whole snapshot.
        const texte = reparerTexteJson(JSON.stringify(valeurs[i]));
        if (this.textes.get(p) !== texte) change = true;
        this.textes.set(p, texte);
      });
    } catch (e) {
      aLire.forEach((p) => this.sales.add(p));
      throw e;
    }
    return { texte: this.assembler(), change };
  }

  private assembler(): string {
    const t = (p: Partie) => this.textes.get(p) ?? '[]';
    const tables = TABLES_MODULES.map((nom) => `${JSON.stringify(nom)}:${t(nom)}`).join(',');
    return (
      `{"app_nom":${JSON.stringify(AppDescriptor.nom)},"app_version":${JSON.stringify(AppDescriptor.version)},` +
      `"identifiant_paquet":${JSON.stringify(AppDescriptor.identifiantPaquet)},"structure":${t('structure')},` +
      `"comptes":${t('comptes')},"invitations":${t('invitations')},"tables":{${tables}},"tombstones":${t('tombstones')}}`
    );
  }
}
