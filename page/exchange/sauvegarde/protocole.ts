// Messages between the page and the backup worker, and the worker's side of them.
import { catalogueModules } from '../../core/catalogue/catalogue';
import type { Fiche } from '../../core/store/fiche';
import { ErreurSauvegarde } from './erreur';
import type { EtapeSauvegarde } from './etapes';
import { FichesRecues, lireSauvegarde, produireSauvegarde, type DemandeExport, type DemandeLecture } from './travail';

/** What the page sends: the records read from the store (export), then one request. */
export type MessagePage =
  | { type: 'fiches'; table: string; fiches: Fiche[] }
  | { type: 'exporter'; demande: DemandeExport }
  | { type: 'lire'; demande: DemandeLecture };

/**
 * What the worker answers: `pret` once loaded, the steps as they start, then the file, or the
 * decrypted content (module tables in slices, then the other members), or the failure.
 */
export type MessageTravail =
  | { type: 'pret'; chiffrement: boolean }
  | { type: 'etape'; etape: EtapeSauvegarde }
  | { type: 'fichier'; base64: Uint8Array[] }
  | { type: 'fiches'; table: string; fiches: unknown[] }
  | { type: 'contenu'; reste: Record<string, unknown>; tables: string[] }
  | { type: 'echec'; message: string; connue: boolean };

/** Records per message of a decrypted content: each one a short task for the page to receive. */
export const FICHES_PAR_MESSAGE = 1000;

export interface PortMessages<Entree, Sortie> {
  postMessage(message: Sortie, transfert?: Transferable[]): void;
  onmessage: ((e: MessageEvent<Entree>) => void) | null;
}

function envoyerContenu(port: PortMessages<MessagePage, MessageTravail>, contenu: Record<string, unknown>): void {
  const reste: Record<string, unknown> = { ...contenu };
  const tables: string[] = [];
  for (const m of catalogueModules) {
    const liste = contenu[m.table];
    if (!Array.isArray(liste)) continue;
    delete reste[m.table];
    tables.push(m.table);
    for (let i = 0; i < liste.length; i += FICHES_PAR_MESSAGE) {
      port.postMessage({ type: 'fiches', table: m.table, fiches: liste.slice(i, i + FICHES_PAR_MESSAGE) });
    }
  }
  port.postMessage({ type: 'contenu', reste, tables });
}

/** The worker's side: answers the page's requests on `port` (the worker's global scope). */
export function servirTravail(port: PortMessages<MessagePage, MessageTravail>): void {
  const fiches = new FichesRecues();
  const surEtape = (etape: EtapeSauvegarde) => port.postMessage({ type: 'etape', etape });
  const echec = (e: unknown) =>
    port.postMessage({
      type: 'echec',
      message: e instanceof Error ? e.message : String(e),
      connue: e instanceof ErreurSauvegarde,
    });
  port.onmessage = (e) => {
    const m = e.data;
    if (m.type === 'fiches') fiches.ajouter(m.table, m.fiches);
    else if (m.type === 'exporter') {
      // The Base64 text as ASCII bytes in transferred buffers: the page receives it without a copy.
      produireSauvegarde(fiches, m.demande, surEtape).then((parties) => {
        const encodeur = new TextEncoder();
        const base64 = parties.map((p) => encodeur.encode(p));
        port.postMessage({ type: 'fichier', base64 }, base64.map((o) => o.buffer));
      }, echec);
    } else if (m.type === 'lire') {
      lireSauvegarde(m.demande, surEtape).then((contenu) => envoyerContenu(port, contenu), echec);
    }
  };
  // A worker without WebCrypto (an engine that gives it to pages only) is of no use: the page works alone.
  port.postMessage({ type: 'pret', chiffrement: typeof globalThis.crypto?.subtle?.deriveKey === 'function' });
}
