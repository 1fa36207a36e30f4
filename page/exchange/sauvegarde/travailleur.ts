// Where the heavy part of a backup runs: in a Web Worker of the page's own origin when one starts,
// otherwise in the page (tests, engines without module workers, a worker refused by the page's
// policy), the same code pausing between slices.
import type { Fiche } from '../../core/store/fiche';
import { ErreurSauvegarde } from './erreur';
import { ceder, type EtapeSauvegarde } from './etapes';
import type { MessagePage, MessageTravail, PortMessages } from './protocole';
import { FichesRecues, lireSauvegarde, octetsEnTranches, produireSauvegarde, type DemandeExport, type DemandeLecture } from './travail';

/** One export or one restore reading; `fermer` ends it (and its worker) whatever its state. */
export interface TravailSauvegarde {
  /** Export: the store's records, page by page, before `exporter`. */
  ajouterFiches(table: string, fiches: Fiche[]): void;
  /** The file's Base64 text. */
  exporter(d: DemandeExport, surEtape: (e: EtapeSauvegarde) => void): Promise<string>;
  /** The checked, decrypted content. */
  lire(d: DemandeLecture, surEtape: (e: EtapeSauvegarde) => void): Promise<Record<string, unknown>>;
  fermer(): void;
  /** True when the work runs off the page's thread. */
  readonly separe: boolean;
}

export const MESSAGE_TRAVAIL_INTERROMPU = 'Le traitement de la sauvegarde s’est interrompu. Aucune donnée n’a été modifiée.';

export function travailSurPlace(): TravailSauvegarde {
  const fiches = new FichesRecues();
  let ferme = false;
  // Closing stops the work at its next pause.
  const pause = async () => {
    await ceder();
    if (ferme) throw new ErreurSauvegarde(MESSAGE_TRAVAIL_INTERROMPU);
  };
  return {
    separe: false,
    ajouterFiches: (table, f) => fiches.ajouter(table, f),
    exporter: async (d, surEtape) => (await produireSauvegarde(fiches, d, surEtape, pause)).join(''),
    lire: (d, surEtape) => lireSauvegarde(d, surEtape, pause),
    fermer: () => {
      ferme = true;
    },
  };
}

type PortPage = PortMessages<MessageTravail, MessagePage>;


/**
 * The page's side of a worker's port. `arreter` ends the worker; a failure of the worker itself
 * (reported through `signalerPanne`) fails the pending request.
 */
export function travailSurPort(port: PortPage, arreter: () => void): TravailSauvegarde & { signalerPanne(message?: string): void } {
  let attente: { resoudre(v: unknown): void; rejeter(e: Error): void; surEtape(e: EtapeSauvegarde): void } | null = null;
  let recues: { reste?: Record<string, unknown>; tables: Map<string, unknown[]> } = { tables: new Map() };
  let ferme = false;

  const finir = (issue: (a: NonNullable<typeof attente>) => void) => {
    const a = attente;
    attente = null;
    if (a) issue(a);
  };

  port.onmessage = (e) => {
    const m = e.data;
    const a = attente;
    if (!a) return;
    if (m.type === 'etape') a.surEtape(m.etape);
    else if (m.type === 'fichier') finir((x) => x.resoudre(m.base64));
    else if (m.type === 'fiches') {
      let liste = recues.tables.get(m.table);
      if (!liste) recues.tables.set(m.table, (liste = []));
      for (const f of m.fiches) liste.push(f);
    } else if (m.type === 'contenu') {
      const contenu: Record<string, unknown> = { ...m.reste };
      for (const t of m.tables) contenu[t] = recues.tables.get(t) ?? [];
      recues = { tables: new Map() };
      finir((x) => x.resoudre(contenu));
    } else if (m.type === 'echec') {
      finir((x) => x.rejeter(m.connue ? new ErreurSauvegarde(m.message) : new Error(m.message)));
    }
  };

  function demander<T>(message: MessagePage, surEtape: (e: EtapeSauvegarde) => void, transfert: Transferable[] = []): Promise<T> {
    return new Promise<T>((resoudre, rejeter) => {
      if (ferme) return rejeter(new ErreurSauvegarde(MESSAGE_TRAVAIL_INTERROMPU));
      attente = { resoudre: resoudre as (v: unknown) => void, rejeter, surEtape };
      port.postMessage(message, transfert);
    });
  }

  const fermer = (message = MESSAGE_TRAVAIL_INTERROMPU) => {
    if (ferme) return;
    ferme = true;
    port.onmessage = null;
    arreter();
    finir((x) => x.rejeter(new ErreurSauvegarde(message)));
  };

  return {
    separe: true,
    ajouterFiches: (table, fiches) => {
      if (!ferme) port.postMessage({ type: 'fiches', table, fiches });
    },
    exporter: async (demande, surEtape) => {
      const octets = await demander<Uint8Array[]>({ type: 'exporter', demande }, surEtape);
      const decodeur = new TextDecoder();
      const parties: string[] = [];
      for (const o of octets) {
        if (parties.length > 0) await ceder();
        parties.push(decodeur.decode(o));
      }
      return parties.join('');
    },
    lire: async (demande, surEtape) => {
      if (typeof demande.texte !== 'string') return demander<Record<string, unknown>>({ type: 'lire', demande }, surEtape);
      // The text goes over as bytes in transferred buffers, made slice by slice.
      const texte = await octetsEnTranches(demande.texte, ceder);
      return demander<Record<string, unknown>>({ type: 'lire', demande: { ...demande, texte } }, surEtape, texte.map((o) => o.buffer));
    },
    fermer: () => fermer(),
    signalerPanne: (message) => fermer(message),
  };
}

/** A worker that has not even loaded by then is taken as refused. */
const DELAI_DEMARRAGE_MS = 20_000;

/** Set once a worker could not start: later operations do not wait for another. */
let refuses = false;

function demarrerTravailleur(): Promise<TravailSauvegarde> {
  return new Promise((resoudre, rejeter) => {
    const travailleur = new Worker(new URL('./sauvegarde.worker.ts', import.meta.url), { type: 'module' });
    let pret = false;
    const travail = travailSurPort(travailleur as unknown as PortPage, () => travailleur.terminate());
    const refuser = (raison: string) => {
      clearTimeout(delai);
      travailleur.terminate();
      rejeter(new Error(raison));
    };
    const delai = setTimeout(() => refuser('non démarré'), DELAI_DEMARRAGE_MS);
    const ecouter = travailleur.onmessage;
    travailleur.onmessage = (e: MessageEvent<MessageTravail>) => {
      if (e.data.type !== 'pret') return;
      if (!e.data.chiffrement) return refuser('WebCrypto absent du travailleur');
      pret = true;
      clearTimeout(delai);
      travailleur.onmessage = ecouter;
      resoudre(travail);
    };
    travailleur.onerror = (e) => {
      e.preventDefault();
      if (pret) travail.signalerPanne();
      else refuser(e.message || 'erreur');
    };
    travailleur.onmessageerror = () => (pret ? travail.signalerPanne() : refuser('message illisible'));
  });
}

/** A worker when one starts, else the same work in the page. */
export async function demarrerTravail(): Promise<TravailSauvegarde> {
  if (!refuses && typeof Worker === 'function') {
    try {
      return await demarrerTravailleur();
    } catch {
      refuses = true;
    }
  }
  return travailSurPlace();
}
