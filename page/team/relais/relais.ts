// The owner's side of sharing: starts and stops the server, keeps its snapshot current, takes the
// collaborators' changes into the store and keeps the status the team screen shows.
import { db } from '../../core/db';
import type { Compte } from '../../core/comptes/compte';
import { journaliser } from '../../core/journal/ajout';
import type { Invitation } from '../../core/partage/invitation';
import { ecrireInvitations, lireInvitations } from '../../core/partage/invitationsStockees';
import type { TirageMutations } from '../../core/partage/mutation';
import { PORT_PARTAGE_DEFAUT, statutPartageParDefaut, type StatutPartage } from '../../core/partage/statut';
import { appelerHote, texteErreur, type TransportHote } from '../../hote/pont';
import type { ResultatEnvoiInstantane } from '../../hote/commandesHote';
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
import { SourceInstantane } from './instantane';

export const INTERVALLE_RELAIS_MS = 2000;
/** Every this many cycles every part of the snapshot is read again, whatever the change signals say. */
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

  constructor(private readonly o: OptionsRelais) {
    this.etat = { statut: o.statut ?? statutPartageParDefaut(), invitations: o.invitations ?? [], invitationAffichee: null, versionComptes: 0, echecEnvoi: null };
    this.source = new SourceInstantane(() => this.etat.invitations);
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
        this.modifier({ statut: statutPartageParDefaut(), echecEnvoi: null });
        await this.journal('ARRET_WIFI_LOCAL', 'serveur_lan', 'arrete');
        return { ok: true, message: MESSAGES_EQUIPE.partageArrete };
      }
      const statut = await this.enSerie(async () => {
        this.source.toutRelire();
        const { texte } = await this.source.construire();
        const s = await appelerHote(this.o.pont, 'demarrer_serveur_wifi', { port: PORT_PARTAGE_DEFAUT, snapshotJson: texte });
        if (!s) throw new Error('réponse du serveur illisible.');
        this.aPousser = false;
        return s;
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

  /** A failed push is shown to the owner and made again at the next cycle, changed or not. */
  private async pousser(texte: string): Promise<void> {
    let resultat: ResultatEnvoiInstantane;
    try {
      resultat = await appelerHote(this.o.pont, 'maj_snapshot_wifi', { snapshotJson: texte, ...this.argumentsEnAttente() });
    } catch (e) {
      this.aPousser = true;
      this.modifier({ echecEnvoi: messageEchecEnvoi(texteErreur(e)) });
      throw e;
    }
    this.aPousser = false;
    const revision = resultat.revision ?? this.etat.statut.revision;
    if (revision !== this.etat.statut.revision || this.etat.echecEnvoi !== null) {
      this.modifier({ statut: { ...this.etat.statut, revision }, echecEnvoi: null });
    }
  }

  /** Pushes the snapshot now (accounts or invitations changed), without draining. */
  async pousserInstantane(): Promise<void> {
    if (!this.etat.statut.actif || !this.o.pont.present()) return;
    await this.enSerie(async () => this.pousser((await this.source.construire()).texte));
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
    const { bilan, aReprendre } = await appliquerTirage(this.mutationsEnAttente);
    this.mutationsEnAttente = aReprendre;
    if (bilan.appliquees > 0) this.o.surDonneesAppliquees?.();
    await this.stockerListesServeur();
    this.suivreSessions(tirage);

    if (++this.cycles >= CYCLES_ENTRE_RELECTURES) {
      this.cycles = 0;
      this.source.toutRelire();
    }
    const { texte, change } = await this.source.construire();
    // After a drain that brought anything the server's copy is pushed again: a refused change must
    // leave it, and the lists it handed over are now the owner's. Otherwise only a change is pushed.
    const apporte = tirage.mutations.length > 0 || tirage.comptes_maj !== null || tirage.invitations_maj !== null;
    const pousse = change || apporte || this.aPousser;
    if (pousse) await this.pousser(texte);
    return { ...bilan, pousse, enAttente: this.mutationsEnAttente.length };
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
