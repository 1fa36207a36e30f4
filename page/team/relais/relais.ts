// The owner's side of sharing: starts and stops the server, keeps its snapshot current, takes the
// collaborators' changes into the store and keeps the status the team screen shows.
import { db, TABLES_MODULES } from '../../core/db';
import type { Compte } from '../../core/comptes/compte';
import { journaliser } from '../../core/journal/ajout';
import type { Invitation } from '../../core/partage/invitation';
import { ecrireInvitations, lireInvitations } from '../../core/partage/invitationsStockees';
import type { TirageMutations } from '../../core/partage/mutation';
import { PORT_PARTAGE_DEFAUT, statutPartageParDefaut, type StatutPartage } from '../../core/partage/statut';
import { abonnerStructure } from '../../core/structure/courante';
import { fusionnerChangements, SuiviChangements, type Changements } from '../../core/store/changements';
import { appelerHote, texteErreur, type TransportHote } from '../../hote/pont';
import { ecouterChangementsServeur } from '../../hote/evenementsHote';
import type { ResultatOperation } from '../../hote/sorties/resultats';
import { comptesPersonnalises } from '../equipe/collaborateurs';
import { fusionnerInvitations } from '../equipe/fusionInvitations';
import { lienInvitation } from '../equipe/invitations';
import {
  MESSAGES_EQUIPE,
  messageAppareilRevoque,
  messageEchecBascule,
  messageEchecEnvoi,
  messageEchecRevocation,
  messageEchecStockage,
  messagePartageActif,
} from '../equipe/messages';
import { appliquerTirage, type BilanApplication } from './application';
import { construireDelta, versionsTombstones, type VersionsTombstones } from './delta';
import { SourceInstantane } from './instantane';

export const INTERVALLE_RELAIS_MS = 2000;
/** Whole-snapshot mode only: every this many cycles every part is read again, whatever the change signals say. */
export const CYCLES_ENTRE_RELECTURES = 30;

export interface EtatEquipe {
  statut: StatutPartage;
  /** Newest first, as stored. */
  invitations: Invitation[];
  /** Shown on the team screen until another one is made; memory only. */
  invitationAffichee: Invitation | null;
  /** Grows whenever the relay wrote accounts (first-access credentials): the account list is read again. */
  versionComptes: number;
  /** Why the last snapshot could not reach the server (or a revocation could not): shown until a push succeeds. */
  echecEnvoi: string | null;
}

export interface OptionsRelais {
  /** The window's bridge to the sharing server's commands; in tests the server run without a window. */
  pont: TransportHote;
  statut?: StatutPartage;
  invitations?: Invitation[];
  /** The signed-in owner's identifier, else "proprietaire". */
  utilisateur(): string;
  /** The page's own origin, the invitation links' base while sharing is off. */
  origine(): string;
  /** Whether sharing is on or its address changed. */
  surStatutPrincipal?(statut: StatutPartage): void;
  /** Collaborators' changes were written into the store. */
  surDonneesAppliquees?(): void;
  /**
   * Pushes only what changed since the server's last confirmed copy (default); false pushes the
   * whole snapshot whenever anything changed.
   */
  deltas?: boolean;
  /** Subscribes to the server's "a collaborator's change was accepted" signal; the window's event by default. */
  ecouterServeur?(rappel: () => void): () => void;
}

export interface BilanCycle extends BilanApplication {
  pousse: boolean;
  /** Changes a storage failure kept out of the store: written at a later cycle, the server keeps them meanwhile. */
  enAttente: number;
}

/** The operation ids of changes not stored yet, as the server's commands take them. */
function opsEnAttente(mutations: readonly unknown[]): string[] {
  return mutations.map((m) => (m as { op_uuid?: unknown }).op_uuid).filter((op): op is string => typeof op === 'string' && op !== '');
}

export class RelaisPartage {
  private etat: EtatEquipe;
  private readonly abonnes = new Set<() => void>();
  private readonly source: SourceInstantane;
  private enCours = false;
  /** Build-and-push work runs one at a time: a snapshot built before a drain must not land after it. */
  private file: Promise<unknown> = Promise.resolve();
  private cycles = 0;
  /** The server may lack the last built snapshot (never pushed, or the push failed): pushed at the next cycle. */
  private aPousser = true;
  /** Server lists drained but not stored yet (a storage failure): stored first at the next cycle. */
  private comptesEnAttente: Compte[] | null = null;
  private invitationsEnAttente: unknown[] | null = null;
  /** Drained changes not stored yet (a storage failure, or a cycle cut short): written first at the next cycle. */
  private mutationsEnAttente: unknown[] = [];
  /** A signal came while a cycle ran: one more follows it. */
  private relancer = false;
  private readonly arrets: Array<() => void> = [];

  // ---- pushing deltas (null: whole snapshots only) ----
  private readonly suivi: SuiviChangements | null;
  /** The server's revision for the owner's copy it holds; null when unknown (a whole push comes next). */
  private base: number | null = null;
  private tombstonesPousses: VersionsTombstones = new Map();
  private structureChangee = false;
  /**
   * Records that drained changes named: sent again from the store, so the server's copy is the
   * owner's also where a change was refused (and so not written, hence not in the change feed).
   */
  private aRelire: Changements = new Map();

  constructor(private readonly o: OptionsRelais) {
    this.etat = { statut: o.statut ?? statutPartageParDefaut(), invitations: o.invitations ?? [], invitationAffichee: null, versionComptes: 0, echecEnvoi: null };
    this.source = new SourceInstantane(() => this.etat.invitations);
    this.suivi = o.deltas === false ? null : new SuiviChangements(db.changements);
    if (this.suivi) this.arrets.push(() => this.suivi?.fermer(), abonnerStructure(() => (this.structureChangee = true)));
    this.arrets.push((o.ecouterServeur ?? ecouterChangementsServeur)(() => this.cycleAuSignal()));
  }

  // ---- state for the screens (useSyncExternalStore) ----
  lire = (): EtatEquipe => this.etat;

  abonner = (rappel: () => void): (() => void) => {
    this.abonnes.add(rappel);
    return () => this.abonnes.delete(rappel);
  };

  private modifier(partiel: Partial<EtatEquipe>): void {
    const avant = this.etat.statut;
    this.etat = { ...this.etat, ...partiel };
    const s = this.etat.statut;
    if (s.actif !== avant.actif || s.url_base !== avant.url_base) this.o.surStatutPrincipal?.(s);
    this.abonnes.forEach((a) => a());
  }

  fermer(): void {
    this.arrets.splice(0).forEach((a) => a());
    this.source.fermer();
    this.abonnes.clear();
  }

  /** The server's announced address while sharing is on, else the page's own origin. */
  adresseBase(): string {
    const s = this.etat.statut;
    return s.actif && s.url_base ? s.url_base : this.o.origine();
  }

  afficherInvitation(invitation: Invitation | null): void {
    this.modifier({ invitationAffichee: invitation });
  }

  definirInvitations(invitations: Invitation[]): void {
    this.modifier({ invitations });
  }

  private enSerie<T>(travail: () => Promise<T>): Promise<T> {
    const suite = this.file.then(travail, travail);
    this.file = suite.catch(() => undefined);
    return suite;
  }

  private journal(action: string, cible: string, details: string): Promise<void> {
    return journaliser(this.o.utilisateur() || 'proprietaire', action, cible, details).then(
      () => undefined,
      () => undefined,
    );
  }

  // ---- operations ----

  async basculerPartage(): Promise<ResultatOperation> {
    if (!this.o.pont.present()) return { ok: false, message: MESSAGES_EQUIPE.sansHote };
    try {
      if (this.etat.statut.actif) {
        await appelerHote(this.o.pont, 'arreter_serveur_wifi');
        this.base = null;
        this.modifier({ statut: statutPartageParDefaut(), echecEnvoi: null });
        await this.journal('ARRET_WIFI_LOCAL', 'serveur_lan', 'arrete');
        return { ok: true, message: MESSAGES_EQUIPE.partageArrete };
      }
      const statut = await this.enSerie(async () => {
        // The whole snapshot goes with the start: what the feed told so far is in it.
        const pris = this.suivi?.prendre();
        const structure = this.structureChangee;
        this.structureChangee = false;
        this.source.toutRelire();
        try {
          const { texte } = await this.source.construire();
          const s = await appelerHote(this.o.pont, 'demarrer_serveur_wifi', { port: PORT_PARTAGE_DEFAUT, snapshotJson: texte });
          if (!s) throw new Error('réponse du serveur illisible.');
          this.aPousser = false;
          this.base = s.revision;
          this.tombstonesPousses = versionsTombstones(this.source.derniersTombstones());
          return s;
        } catch (e) {
          if (pris) this.suivi?.rendre(pris);
          this.structureChangee ||= structure;
          throw e;
        }
      });
      const affichee = this.etat.invitationAffichee;
      const base = statut.url_base.replace(/\/+$/, '');
      this.modifier({
        statut,
        invitationAffichee: affichee && base ? { ...affichee, lien_local: lienInvitation(base, affichee.code) } : affichee,
        echecEnvoi: null,
      });
      await this.journal('DEMARRAGE_WIFI_LOCAL', statut.url_base, 'actif');
      return { ok: true, message: messagePartageActif(statut.url_base) };
    } catch (e) {
      return { ok: false, message: messageEchecBascule(texteErreur(e)) };
    }
  }

  /** The changes not stored yet go with the push and the drain: the server keeps them in view and queued. */
  private argumentsEnAttente(): { en_attente?: string[] } {
    const ops = opsEnAttente(this.mutationsEnAttente);
    return ops.length > 0 ? { en_attente: ops } : {};
  }

  private echecEnvoi(e: unknown): void {
    this.modifier({ echecEnvoi: messageEchecEnvoi(texteErreur(e)) });
  }

  private confirme(revisionServeur: number | undefined): void {
    const revision = revisionServeur ?? this.etat.statut.revision;
    if (revision !== this.etat.statut.revision || this.etat.echecEnvoi !== null) {
      this.modifier({ statut: { ...this.etat.statut, revision }, echecEnvoi: null });
    }
  }

  /** A failed push is shown to the owner and made again at the next cycle, changed or not. */
  private async pousser(texte: string): Promise<void> {
    this.base = null;
    let revision: number | undefined;
    try {
      ({ revision } = await appelerHote(this.o.pont, 'maj_snapshot_wifi', { snapshotJson: texte, ...this.argumentsEnAttente() }));
    } catch (e) {
      this.aPousser = true;
      this.echecEnvoi(e);
      throw e;
    }
    this.aPousser = false;
    this.base = revision ?? null;
    this.tombstonesPousses = versionsTombstones(this.source.derniersTombstones());
    this.confirme(revision);
  }

  /**
   * Pushes what changed since the server's last confirmed copy, as a delta when the server holds
   * that copy, else as the whole snapshot. What was taken from the change feed goes back to it
   * when the push fails, so the next one carries it. `forcer`: push even an empty delta (after a
   * drain the server expects one). Says whether anything was pushed.
   */
  private async pousserChangements(suivi: SuiviChangements, forcer: boolean): Promise<boolean> {
    const pris = suivi.prendre();
    fusionnerChangements(pris, this.aRelire);
    this.aRelire = new Map();
    const structure = this.structureChangee;
    this.structureChangee = false;
    try {
      if (this.base !== null) {
        const construit = await construireDelta(pris, structure, this.tombstonesPousses, () => this.etat.invitations);
        if (construit) {
          if (construit.vide && !forcer) return false;
          let resultat;
          try {
            resultat = await appelerHote(this.o.pont, 'appliquer_delta_wifi', { base: this.base, ...construit.contenu, ...this.argumentsEnAttente() });
          } catch (e) {
            this.echecEnvoi(e);
            throw e;
          }
          if (resultat.ok && resultat.revision !== undefined) {
            this.base = resultat.revision;
            this.tombstonesPousses = construit.tombstones;
            this.confirme(resultat.revision);
            return true;
          }
          // The server holds another copy than the one the delta builds on: it takes the whole one.
        }
      }
      await this.pousser((await this.source.construire()).texte);
      return true;
    } catch (e) {
      suivi.rendre(pris);
      this.structureChangee ||= structure;
      throw e;
    }
  }

  /** Pushes the snapshot now (accounts or invitations changed), without draining. */
  async pousserInstantane(): Promise<void> {
    if (!this.etat.statut.actif || !this.o.pont.present()) return;
    const suivi = this.suivi;
    if (suivi) {
      await this.enSerie(() => this.pousserChangements(suivi, false));
      return;
    }
    await this.enSerie(async () => this.pousser((await this.source.construire()).texte));
  }

  /** The server accepted a collaborator's change: a cycle now, or one right after the running one. */
  private cycleAuSignal(): void {
    this.relancer = this.enCours;
    if (!this.enCours) void this.cycleRelais();
  }

  /** One drain-apply-push cycle; null when it did not run or failed (it is retried at the next interval). */
  async cycleRelais(): Promise<BilanCycle | null> {
    if (!this.etat.statut.actif || !this.o.pont.present() || this.enCours) return null;
    this.enCours = true;
    try {
      return await this.enSerie(() => this.cycle());
    } catch {
      return null;
    } finally {
      this.enCours = false;
      if (this.relancer) this.cycleAuSignal();
    }
  }

  private async cycle(): Promise<BilanCycle> {
    // The server counts what it handed over as taken at its next drain, unless that drain names it
    // as not stored yet: then it is handed over again (and skipped here, being held already).
    const tirage = await appelerHote(this.o.pont, 'tirer_mutations_wifi', this.argumentsEnAttente());
    const tenues = new Set(opsEnAttente(this.mutationsEnAttente));
    this.mutationsEnAttente = [...this.mutationsEnAttente, ...tirage.mutations.filter((m) => !tenues.has(m.op_uuid))];
    if (tirage.comptes_maj) this.comptesEnAttente = tirage.comptes_maj;
    if (tirage.invitations_maj) this.invitationsEnAttente = tirage.invitations_maj;
    const traitees = this.mutationsEnAttente;
    const { bilan, aReprendre } = await appliquerTirage(traitees);
    this.mutationsEnAttente = aReprendre;
    this.noterARelire(traitees.filter((m) => !aReprendre.includes(m)));
    if (bilan.appliquees > 0) this.o.surDonneesAppliquees?.();
    await this.stockerListesServeur();
    this.suivreSessions(tirage);

    // After a drain that brought anything the server expects a push: a refused change must leave
    // its copy, and the lists it handed over are now the owner's.
    const apporte = tirage.mutations.length > 0 || tirage.comptes_maj !== null || tirage.invitations_maj !== null;
    if (this.suivi) {
      const pousse = await this.pousserChangements(this.suivi, apporte);
      return { ...bilan, pousse, enAttente: this.mutationsEnAttente.length };
    }
    if (++this.cycles >= CYCLES_ENTRE_RELECTURES) {
      this.cycles = 0;
      this.source.toutRelire();
    }
    const { texte, change } = await this.source.construire();
    const pousse = change || apporte || this.aPousser;
    if (pousse) await this.pousser(texte);
    return { ...bilan, pousse, enAttente: this.mutationsEnAttente.length };
  }

  /** The records drained changes named, to be sent again as the store holds them. */
  private noterARelire(mutations: readonly unknown[]): void {
    if (!this.suivi) return;
    for (const brute of mutations) {
      const m = brute as { table?: unknown; id?: unknown; record?: { id?: unknown } };
      const id = m.record && typeof m.record === 'object' ? m.record.id : m.id;
      if (typeof m.table !== 'string' || !TABLES_MODULES.includes(m.table) || (typeof id !== 'string' && typeof id !== 'number')) continue;
      let t = this.aRelire.get(m.table);
      if (!t) this.aRelire.set(m.table, (t = { ids: new Set(), entiere: false }));
      t.ids.add(String(id));
    }
  }

  /** Stores what the server changed in accounts and invitations; on failure keeps it for the next cycle. */
  private async stockerListesServeur(): Promise<void> {
    if (this.comptesEnAttente) {
      const serveur = this.comptesEnAttente;
      const ecrits = await db.transaction('rw', db.comptes, async () => {
        const modifies = comptesPersonnalises(await db.comptes.toArray(), serveur);
        if (modifies.length > 0) await db.comptes.bulkPut(modifies);
        return modifies.length;
      });
      this.comptesEnAttente = null;
      if (ecrits > 0) this.modifier({ versionComptes: this.etat.versionComptes + 1 });
    }
    if (this.invitationsEnAttente) {
      const serveur = this.invitationsEnAttente;
      const invitations = await db.transaction('rw', db.meta, async () => {
        const liste = fusionnerInvitations(await lireInvitations(), serveur);
        await ecrireInvitations(liste);
        return liste;
      });
      this.invitationsEnAttente = null;
      this.modifier({ invitations });
    }
  }

  private suivreSessions(t: TirageMutations): void {
    const s = this.etat.statut;
    const sessions = t.sessions ?? s.sessions;
    const revision = t.revision ?? s.revision;
    if (revision === s.revision && JSON.stringify(sessions) === JSON.stringify(s.sessions)) return;
    this.modifier({ statut: { ...s, sessions: sessions as unknown as Record<string, unknown>[], revision } });
  }

  /**
   * After the owner revoked or re-enabled an account. A revoked account's sessions end on the
   * server at once, and it may sign in no more, whether or not a snapshot can be pushed; then the
   * snapshot and a cycle follow.
   */
  async apresActivation(compteId: string): Promise<void> {
    if (this.o.pont.present()) {
      try {
        const compte = await db.comptes.get(compteId);
        if (compte && compte.actif !== true) {
          // In line with the pushes: one built before the revocation must not land after it.
          await this.enSerie(() => appelerHote(this.o.pont, 'revoquer_session_wifi', { token: '', compte_id: compteId }));
        }
      } catch (e) {
        this.modifier({ echecEnvoi: messageEchecRevocation(texteErreur(e)) });
      }
    }
    await this.pousserInstantane().catch(() => undefined);
    await this.cycleRelais();
  }

  /** Ends one collaborator device's session at once. */
  async revoquerAppareil(token: string, libelle: string): Promise<ResultatOperation> {
    try {
      await appelerHote(this.o.pont, 'revoquer_session_wifi', { token });
    } catch (e) {
      return { ok: false, message: messageEchecStockage(texteErreur(e)) };
    }
    await this.journal('REVOCATION_APPAREIL_WIFI', libelle, token.slice(0, 10));
    const s = this.etat.statut;
    this.modifier({ statut: { ...s, sessions: s.sessions.filter((x) => x.token !== token) } });
    return { ok: true, message: messageAppareilRevoque(libelle) };
  }
}
