// Test-only: a sharing server in memory speaking the collaborator protocol (sessions, snapshot,
// changes with versions and operation ids), whose network can be cut and whose answers can be held.
import { ECHEC_RESEAU, type IssueHttp, type Tables } from './protocole';
import { ROUTES_WIFI } from './routes';
import type { Appel, Transport } from './transport';

export interface Recu {
  op_uuid: string;
  compte: string;
  type: string;
  table: string;
  id: string;
  force: boolean;
  base_version?: number;
  record?: Record<string, unknown>;
}

const repondre = (statut: number, corps: unknown): IssueHttp => ({ statut, typeContenu: 'application/json', corps });

export class ServeurSimule {
  enLigne = true;
  /** Token → account id. */
  sessions = new Map<string, string>();
  revoques = new Set<string>();
  tables: Tables = { reunions_priere: [] };
  appliquees = new Set<string>();
  /** Changes accepted, in the order they were applied. */
  recus: Recu[] = [];
  /** Every change request that reached the server, accepted or not. */
  demandes: string[] = [];
  refuserRole = false;
  /** Grows with every accepted change; tests that edit `tables` directly call `installer()`. */
  revision = 1;
  enVol = 0;
  maxEnVol = 0;
  private retenue: Promise<void> | null = null;
  private liberation: (() => void) | null = null;

  /** From now on every change request waits until `liberer()`. */
  retenir(): void {
    this.retenue = new Promise((ok) => (this.liberation = ok));
  }

  liberer(): void {
    this.liberation?.();
    this.retenue = null;
  }

  /** The owner pushed a new snapshot (after editing `tables`). */
  installer(): void {
    this.revision++;
  }

  ouvrirSession(jeton: string, compteId: string): void {
    this.sessions.set(jeton, compteId);
  }

  transport: Transport = async (a: Appel) => {
    if (a.chemin === ROUTES_WIFI.changement && this.retenue) {
      this.enVol++;
      this.maxEnVol = Math.max(this.maxEnVol, this.enVol);
      await this.retenue;
      this.enVol--;
    }
    if (!this.enLigne) return ECHEC_RESEAU;
    if (a.chemin === ROUTES_WIFI.deconnexion) {
      if (a.jeton) this.revoques.add(a.jeton);
      return repondre(200, { ok: true });
    }
    const compte = a.jeton ? this.sessions.get(a.jeton) : undefined;
    if (!compte || this.revoques.has(a.jeton ?? '')) return repondre(401, { ok: false, erreur: 'Session révoquée par le Propriétaire.' });
    const [chemin, requete = ''] = a.chemin.split('?');
    if (chemin === ROUTES_WIFI.instantane) {
      // As the real server: a device that names the current revision is only told it is unchanged.
      if (new URLSearchParams(requete).get('depuis') === String(this.revision)) return repondre(200, { ok: true, revision: this.revision, inchange: true });
      return repondre(200, { ok: true, revision: this.revision, structure: { nomOrganisme: 'Béthel' }, compte: { id: compte, identifiant: compte, role: 'gestionnaire' }, tables: structuredClone(this.tables), tombstones: [] });
    }
    return this.changer(compte, a.corps as Record<string, unknown>);
  };

  private changer(compte: string, c: Record<string, unknown>): IssueHttp {
    const op = String(c.op_uuid);
    this.demandes.push(op);
    if (this.refuserRole) return repondre(403, { ok: false, erreur: 'Rôle Lecteur : accès strictement en lecture seule.' });
    if (this.appliquees.has(op)) return repondre(200, { ok: true, idempotent: true, revision: 1 });
    const table = String(c.table);
    const lignes = (this.tables[table] ??= []);
    const record = c.record as Record<string, unknown> | undefined;
    const id = c.type === 'upsert' ? String(record?.id) : String(c.id);
    const i = lignes.findIndex((l) => l.id === id);
    if (c.type === 'upsert' && record) {
      const actuelle = i >= 0 ? Number(lignes[i].version_enregistrement) || 1 : 0;
      const base = typeof c.base_version === 'number' ? c.base_version : undefined;
      if (i >= 0 && base !== undefined && c.force !== true && actuelle > base) {
        return repondre(409, { ok: false, conflict: true, erreur: 'Conflit de version : cette fiche a été modifiée ailleurs.', current: lignes[i], revision: 1 });
      }
      const stocke = { ...record, op_uuid: op, version_enregistrement: i >= 0 ? Math.max(actuelle, base ?? 0) + 1 : 1 };
      if (i >= 0) lignes[i] = stocke;
      else lignes.push(stocke);
    } else if (i >= 0) lignes.splice(i, 1);
    this.appliquees.add(op);
    this.revision++;
    this.recus.push({ op_uuid: op, compte, type: String(c.type), table, id, force: c.force === true, base_version: c.base_version as number | undefined, record });
    return repondre(200, { ok: true, record: c.type === 'upsert' ? lignes.find((l) => l.id === id) : undefined, revision: 1 });
  }
}
