// The collaborator client: the session with the owner's sharing server, the working tables (the
// server's snapshot with this account's waiting changes laid over it), sending changes through the
// waiting list, its replay, sign-out and revocation. Screens read its state and subscribe to it.
import { CLE_JETON_COLLABORATEUR } from '../../core/stockage/cles';
import { effacer, lire, ecrire, type StockageSimple } from '../../core/stockage/stockage';
import { normaliserStructure, type Structure } from '../../core/structure/structure';
import type { ChoixConflit, ConflitSync, Fiche } from '../../core/store';
import { messageResolution } from '../../exchange/conflits';
import { ajouterALaFile, fileDuCompte, idCible, retirerDeLaFile, superposerFile } from './fileHorsLigne';
import { construireChangement, issueVersResultat, type ChangementEcran, type ResultatEnvoi } from './envoi';
import {
  appliquerDelta,
  ATTENTE_LECTURE_S,
  cheminInstantane,
  corpsChangement,
  lireReponseChangement,
  lireReponseInstantane,
  MESSAGES,
  type ChangementEnAttente,
  type CompteDistant,
  type InstantaneDelta,
  type InstantaneEntier,
  type ResultatInstantane,
  type Tables,
} from './protocole';
import { rejouerFile, type BilanRejeu } from './rejeu';
import { ROUTES_WIFI } from './routes';
import { DELAI_LECTURE_ATTENTE_MS, type Transport } from './transport';

export interface DependancesClient {
  transport: Transport;
  /** Where the waiting changes live (the device's lasting store). */
  stockageLocal(): StockageSimple | null;
  /** Where the session token lives (ends with the tab). */
  stockageSession(): StockageSimple | null;
  /** Module id and table of every business module, in catalogue order. */
  modules: readonly { id: string; table: string }[];
  signalerConflits(conflits: ConflitSync[]): void;
  nouvelUuid(): string;
  maintenantIso(): string;
  /**
   * While signed in, keep one read open that the server holds until something changes, so that
   * another device's change shows at once rather than at the next periodic read. The page's client
   * sets it; tests that follow each read one by one leave it off.
   */
  attenteLongue?: boolean;
}

export interface EtatClient {
  /** The start-up (stored token checked) is over. */
  pret: boolean;
  compte: CompteDistant | null;
  structure: Structure;
  tables: Tables;
  compteurs: Record<string, number>;
  enLigne: boolean;
  /** This account's waiting changes. */
  enAttente: number;
  /** Shown by the sign-in screen (start-up failure, forced sign-out). */
  messageConnexion: string;
  /** Conflicts raised and not settled yet: their changes wait, whether the dialog shows them or was put off. */
  conflitsRetenus: number;
}

export class ClientCollaborateur {
  private etat: EtatClient;
  private jeton = '';
  private tablesServeur: Tables = {};
  private ecouteurs = new Set<() => void>();
  private rejeuEnCours: Promise<BilanRejeu> | null = null;
  private rejeuSuivant: Promise<BilanRejeu> | null = null;
  private numeroLecture = 0;
  /** Revision of the snapshot the working tables come from: an unchanged one is not laid out again. */
  private revisionVue = -1;
  /** Operations whose conflict waits for the user, with that conflict: the timer does not raise them
   *  again, and the user can reopen them after putting them off. */
  private retenues = new Map<string, ConflitSync>();
  /** The held read running now, if any (at most one; a new session does not wait for the old one's end). */
  private attente: { jeton: string } | null = null;
  /** Set by `fermer`: no held read until a session opens again. */
  private attenteArretee = false;

  constructor(private readonly d: DependancesClient) {
    this.etat = { pret: false, compte: null, structure: normaliserStructure({}), tables: {}, compteurs: {}, enLigne: true, enAttente: 0, messageConnexion: '', conflitsRetenus: 0 };
  }

  lireEtat = (): EtatClient => this.etat;

  abonner = (ecouteur: () => void): (() => void) => {
    this.ecouteurs.add(ecouteur);
    return () => this.ecouteurs.delete(ecouteur);
  };

  private changer(partiel: Partial<EtatClient>): void {
    this.etat = { ...this.etat, ...partiel };
    this.ecouteurs.forEach((e) => e());
  }

  private get compteId(): string {
    return typeof this.etat.compte?.id === 'string' ? this.etat.compte.id : '';
  }

  /** Working tables and counts again, from the last snapshot and the waiting list as stored now. */
  private recalculer(): void {
    const file = this.compteId ? fileDuCompte(this.d.stockageLocal(), this.compteId) : [];
    const tables = this.compteId ? superposerFile(this.tablesServeur, this.d.modules.map((m) => m.table), file) : {};
    const compteurs: Record<string, number> = {};
    for (const m of this.d.modules) compteurs[m.id] = (tables[m.table] ?? []).filter((f) => f.est_formation !== true).length;
    this.changer({ tables, compteurs, enAttente: file.length, conflitsRetenus: this.retenues.size });
  }

  /** Start-up: a token kept by this tab signs in again when the server still accepts it. */
  async reprendre(): Promise<void> {
    const jeton = lire(this.d.stockageSession(), CLE_JETON_COLLABORATEUR) ?? '';
    if (jeton) {
      const r = lireReponseInstantane(await this.d.transport({ methode: 'GET', chemin: cheminInstantane(), jeton }));
      if (r.ok && r.forme === 'entier' && r.compte) {
        this.jeton = jeton;
        this.attenteArretee = false;
        this.tablesServeur = r.tables ?? {};
        this.revisionVue = r.revision;
        this.changer({ compte: r.compte, structure: normaliserStructure(r.structure) });
        this.recalculer();
        this.lancerAttente();
      } else {
        effacer(this.d.stockageSession(), CLE_JETON_COLLABORATEUR);
        this.changer({ messageConnexion: r.ok ? '' : r.erreur });
      }
    }
    this.changer({ pret: true });
  }

  /** A sign-in succeeded: keep the session, then load the data and send what waits. */
  async ouvrirSession(jeton: string, compte: CompteDistant, structure: unknown): Promise<void> {
    ecrire(this.d.stockageSession(), CLE_JETON_COLLABORATEUR, jeton);
    this.jeton = jeton;
    this.attenteArretee = false;
    this.retenues.clear();
    this.changer({ compte, structure: normaliserStructure(structure), messageConnexion: '', enLigne: true });
    this.recalculer();
    await this.cycle();
  }

  /** Forgets the session here only (revocation, or before telling the server). */
  private fermerLocalement(message: string): string {
    const jeton = this.jeton;
    effacer(this.d.stockageSession(), CLE_JETON_COLLABORATEUR);
    this.jeton = '';
    this.tablesServeur = {};
    this.retenues.clear();
    this.numeroLecture++;
    this.revisionVue = -1;
    this.attente = null;
    this.changer({ compte: null, tables: {}, compteurs: {}, enAttente: 0, messageConnexion: message, conflitsRetenus: 0 });
    return jeton;
  }

  /** Sign-out by the user or the inactivity rule; waiting changes stay for the next sign-in. */
  async deconnecter(message: string): Promise<void> {
    const jeton = this.fermerLocalement(message);
    if (jeton) await this.d.transport({ methode: 'POST', chemin: ROUTES_WIFI.deconnexion, jeton });
  }

  /** Ends the held read (the page closes); it starts again with the next session. */
  fermer(): void {
    this.attenteArretee = true;
    this.attente = null;
  }

  /** Reads the snapshot; a revoked session signs out, a network failure only marks the page offline. */
  async rafraichir(): Promise<void> {
    const jeton = this.jeton;
    if (!jeton) return;
    const numero = ++this.numeroLecture;
    const depuis = this.revisionVue > 0 ? this.revisionVue : undefined;
    const r = lireReponseInstantane(await this.d.transport({ methode: 'GET', chemin: cheminInstantane(depuis), jeton }));
    // An answer overtaken by a later read, or by the end of this session, is stale.
    if (numero !== this.numeroLecture || jeton !== this.jeton) return;
    if (!r.ok) {
      this.echecLecture(r);
      if (this.jeton) this.changer({ enLigne: false });
      return;
    }
    if (r.forme === 'inchange' || !this.appliquer(r)) {
      if (!this.etat.enLigne) this.changer({ enLigne: true });
    }
    this.lancerAttente();
  }

  private echecLecture(r: Extract<ResultatInstantane, { ok: false }>): void {
    if (r.revoque) this.fermerLocalement(r.erreur || MESSAGES.revoqueRafraichissement);
    // What could not be laid over the tables leaves them as they were; the next read asks for all.
    else if (r.illisible) this.revisionVue = -1;
  }

  /**
   * Lays an answer over the server's tables as this phone holds them. The server counts every
   * install and every accepted change (and keeps the count across restarts): an answer at the
   * revision held or an older one, overtaken by another read, brings nothing and is not laid out.
   * False when nothing was laid.
   */
  private appliquer(r: InstantaneEntier | InstantaneDelta): boolean {
    if (this.revisionVue > 0 && r.revision <= this.revisionVue) return false;
    // A delta counts from a revision this phone holds or has passed.
    if (r.forme === 'delta' && (this.revisionVue <= 0 || r.depuis > this.revisionVue)) return false;
    const partiel: Partial<EtatClient> = { enLigne: true };
    if (r.forme === 'entier') {
      partiel.structure = normaliserStructure(r.structure);
      if (r.tables) this.tablesServeur = r.tables;
    } else {
      if (r.structure) partiel.structure = normaliserStructure(r.structure);
      this.tablesServeur = appliquerDelta(this.tablesServeur, r);
    }
    if (r.compte) partiel.compte = r.compte;
    this.revisionVue = r.revision;
    this.changer(partiel);
    this.recalculer();
    return true;
  }

  /** Starts the held read unless one runs for this session (after a read that succeeded). */
  private lancerAttente(): void {
    if (!this.d.attenteLongue || this.attenteArretee || !this.jeton || this.revisionVue <= 0 || this.attente?.jeton === this.jeton) return;
    const attente = { jeton: this.jeton };
    this.attente = attente;
    void this.attendreChangements(attente).finally(() => {
      if (this.attente === attente) this.attente = null;
    });
  }

  /**
   * One read at a time, held by the server until the revision moves past the one held here, laid
   * over the tables and asked again at once. Anything but news (nothing changed in the wait, a
   * failure, an answer a periodic read overtook) ends it until the next periodic read succeeds:
   * an unreachable server, or one that does not hold reads, is never asked in a loop.
   */
  private async attendreChangements(attente: { jeton: string }): Promise<void> {
    const enCours = () => this.attente === attente && this.jeton === attente.jeton && !this.attenteArretee;
    while (enCours() && this.revisionVue > 0) {
      const chemin = cheminInstantane(this.revisionVue, ATTENTE_LECTURE_S);
      const r = lireReponseInstantane(await this.d.transport({ methode: 'GET', chemin, jeton: attente.jeton, delaiMs: DELAI_LECTURE_ATTENTE_MS }));
      if (!enCours()) return;
      if (!r.ok) return this.echecLecture(r);
      if (r.forme === 'inchange' || !this.appliquer(r)) return;
    }
  }

  /**
   * Sends this account's waiting changes. One replay at a time: a call made while one runs waits for
   * it and then runs once more (shared by every caller meanwhile), so a change queued during a
   * replay is sent by the next one and never overtakes the earlier ones.
   */
  rejouer(): Promise<BilanRejeu> {
    if (!this.rejeuEnCours) {
      const p: Promise<BilanRejeu> = this.executerRejeu().finally(() => {
        if (this.rejeuEnCours === p) this.rejeuEnCours = null;
      });
      this.rejeuEnCours = p;
      return p;
    }
    if (!this.rejeuSuivant) {
      this.rejeuSuivant = this.rejeuEnCours
        .catch(() => undefined)
        .then(() => {
          this.rejeuSuivant = null;
          return this.rejouer();
        });
    }
    return this.rejeuSuivant;
  }

  private async executerRejeu(): Promise<BilanRejeu> {
    const jeton = this.jeton;
    const compteId = this.compteId;
    const vide: BilanRejeu = { issues: new Map(), arret: jeton ? null : 'session', conflits: new Map(), joint: false };
    if (!jeton || !compteId || fileDuCompte(this.d.stockageLocal(), compteId).length === 0) return vide;
    const bilan = await rejouerFile({
      transport: this.d.transport,
      stockage: this.d.stockageLocal(),
      jeton,
      compteId,
      sessionValide: () => this.jeton === jeton,
      retenues: this.retenues,
    });
    if (bilan.conflits.size > 0) {
      for (const [op, conflit] of bilan.conflits) this.retenues.set(op, conflit);
      this.d.signalerConflits([...bilan.conflits.values()]);
    }
    if (bilan.arret === 'revoque') {
      this.fermerLocalement(bilan.erreurRevocation || MESSAGES.sessionChangement);
      return bilan;
    }
    if (this.jeton !== jeton) return bilan;
    this.recalculer();
    if (bilan.arret === 'horsLigne') this.changer({ enLigne: false });
    else await this.rafraichir();
    return bilan;
  }

  /** The periodic work: send what waits, else read the snapshot. */
  async cycle(): Promise<void> {
    if (!this.jeton) return;
    if (this.compteId && fileDuCompte(this.d.stockageLocal(), this.compteId).length > 0) await this.rejouer();
    else await this.rafraichir();
  }

  /** The conflicts put off with "Reporter", handed to the dialog again (their changes still wait). */
  rouvrirConflits(): void {
    if (this.retenues.size > 0) this.d.signalerConflits([...this.retenues.values()]);
  }

  /** "Synchroniser": at once, and conflicts the user put off are raised again. */
  async synchroniser(): Promise<void> {
    this.retenues.clear();
    this.recalculer();
    await this.cycle();
  }

  /**
   * A change from a module screen. It is first stored in the waiting list (a reload or a cut cannot
   * lose it), shown at once, then sent by a replay behind every change queued before it.
   */
  async envoyerMutation(changement: ChangementEcran): Promise<ResultatEnvoi> {
    const compteId = this.compteId;
    if (!this.jeton || !compteId) return { ok: false, message: MESSAGES.sessionInactive };
    const c = construireChangement(changement, compteId, this.d.nouvelUuid, this.d.maintenantIso());
    if (!ajouterALaFile(this.d.stockageLocal(), c)) return this.envoyerSansFile(c, false);
    this.recalculer();
    const bilan = await this.rejouer();
    return issueVersResultat(c, bilan);
  }

  /**
   * The browser could not keep `c` in the waiting list (storage full): it is sent once, now, unless
   * an earlier change of the same record waits (it would overtake it; `remplace` says those are the
   * ones `c` replaces). Whatever does not reach the owner's device is reported as not saved.
   */
  private async envoyerSansFile(c: ChangementEnAttente, remplace: boolean): Promise<ResultatEnvoi> {
    const jeton = this.jeton;
    const id = idCible(c);
    const avant = fileDuCompte(this.d.stockageLocal(), c.compte_id).some((x) => x.table === c.table && idCible(x) === id);
    if (!jeton || (avant && !remplace)) return { ok: false, message: MESSAGES.memoirePleine };
    const r = lireReponseChangement(await this.d.transport({ methode: 'POST', chemin: ROUTES_WIFI.changement, corps: corpsChangement(c), jeton }));
    if ('revoque' in r) {
      if (this.jeton === jeton) this.fermerLocalement(r.erreur || MESSAGES.sessionChangement);
      return { ok: false, message: r.erreur || MESSAGES.revoqueEnvoi };
    }
    if ('horsLigne' in r) {
      if (this.jeton === jeton) this.changer({ enLigne: false });
      return { ok: false, message: MESSAGES.memoirePleine };
    }
    if ('conflit' in r && r.current && c.type === 'upsert' && c.record) {
      this.d.signalerConflits([{ id, table: c.table, local: c.record as Fiche, distant: r.current as Fiche, source: 'wifi' }]);
      return { ok: false, conflit: true, message: MESSAGES.conflitDetecte };
    }
    if (!r.ok) return { ok: false, message: r.erreur || MESSAGES.refusMaitre };
    await this.rafraichir();
    return { ok: true, record: r.record ?? c.record, message: MESSAGES.envoiDirect };
  }

  /**
   * The user settled a Wi-Fi conflict. Every waiting change of that record leaves the list; keeping
   * this device's version puts one forced change in their place (the latest version typed here, or
   * its deletion), in the same write, and sends it like any other.
   */
  async resoudreConflitWifi(c: ConflitSync, choix: ChoixConflit): Promise<{ ok: boolean; message: string }> {
    const compteId = this.compteId;
    if (!this.jeton || !compteId) return { ok: false, message: MESSAGES.sessionInactive };
    const stockage = this.d.stockageLocal();
    const duRecord = fileDuCompte(stockage, compteId).filter((x) => x.table === c.table && idCible(x) === c.id);
    const derniere = duRecord[duRecord.length - 1];
    let remplacement: ChangementEnAttente | undefined;
    if (choix === 'local') {
      remplacement =
        derniere?.type === 'delete'
          ? derniere
          : {
              op_uuid: this.d.nouvelUuid(),
              type: 'upsert',
              table: c.table,
              record: { ...(derniere?.record ?? c.local) },
              id: c.id,
              base_version: versionDe(c.distant),
              cree_le: this.d.maintenantIso(),
              force: true,
              compte_id: compteId,
            };
    }
    const ops = new Set(duRecord.map((x) => x.op_uuid));
    if (!retirerDeLaFile(stockage, ops, remplacement)) {
      // Storage full: the forced change goes at once, and the changes it replaces leave the list
      // only once the owner's device has taken it (a smaller list still fits).
      const direct = remplacement ? await this.envoyerSansFile(remplacement, true) : { ok: false, message: MESSAGES.memoirePleine };
      if (!direct.ok || !retirerDeLaFile(stockage, ops)) return { ok: false, message: direct.message || MESSAGES.memoirePleine };
    }
    ops.forEach((op) => this.retenues.delete(op));
    this.recalculer();
    if (fileDuCompte(stockage, compteId).length > 0) await this.rejouer();
    else await this.rafraichir();
    return { ok: true, message: messageResolution(c, choix) };
  }
}

function versionDe(f: Record<string, unknown> | undefined): number {
  const v = Number(f?.version_enregistrement);
  return Number.isInteger(v) && v > 0 ? v : 1;
}
