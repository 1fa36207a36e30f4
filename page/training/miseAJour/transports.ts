// The update channel wired to the real world: the host's two commands when the desktop host is
// present, the page's own fetch otherwise (and when the host's fetch could not run), the page's store
// for the safety copy, the audit journal and the device's storage for the last contact.
import { octetsVersBase64 } from '../../core/base64';
import { journaliser } from '../../core/journal';
import { stockageLocal, type StockageSimple } from '../../core/stockage/stockage';
import { hotePresent, invoquerHote } from '../../hote/pont';
import { demanderAvecDelai } from '../../hote/reseau';
import { enregistrerFichier } from '../../hote/sorties';
import { sauvegarderCopiePreventive } from './copiePreventive';
import type { DependancesInstallation, TelechargementDirect } from './installation';
import type { SystemeHote } from './plateforme';
import { noterContactMiseAJour } from './rappel';
import type { ReponseManifeste } from '../../hote/commandesHote';
import type { TransportsVerification } from './verification';

/** A manifest request without the host gives up after this long. */
export const DELAI_MANIFESTE_MS = 12_000;

/** The desktop host's system, told by its web view's own identity; null without a host. */
export function systemeHoteCourant(presence: () => boolean = hotePresent): SystemeHote | null {
  if (!presence()) return null;
  const agent = typeof navigator === 'undefined' ? '' : navigator.userAgent;
  return /Windows/i.test(agent) ? 'windows' : 'linux';
}

/** GET with "Accept: application/json", aborted after 12 s. Rejects on a network failure. */
export async function demanderManifesteDirect(url: string, delaiMs: number = DELAI_MANIFESTE_MS): Promise<ReponseManifeste> {
  return demanderAvecDelai(url, { method: 'GET', headers: { Accept: 'application/json' }, cache: 'no-store' }, delaiMs, async (r) => ({
    status: r.status,
    body: await r.text(),
  }));
}

export function transportsVerification(stockage: StockageSimple | null = stockageLocal()): TransportsVerification {
  return {
    hote: hotePresent() ? (url) => invoquerHote('verifier_manifeste_maj_http', { url }) : null,
    direct: (url) => demanderManifesteDirect(url),
    contactReussi: () => noterContactMiseAJour(stockage),
  };
}

async function* morceauxDe(corps: ReadableStream<Uint8Array>): AsyncIterable<Uint8Array> {
  const lecteur = corps.getReader();
  try {
    for (;;) {
      const { done, value } = await lecteur.read();
      if (done) return;
      if (value) yield value;
    }
  } finally {
    lecteur.releaseLock();
  }
}

export async function telechargerDirect(url: string): Promise<TelechargementDirect> {
  const r = await fetch(url, { method: 'GET', cache: 'no-store' });
  const longueur = Number(r.headers.get('Content-Length'));
  return {
    status: r.status,
    taille: Number.isSafeInteger(longueur) && longueur > 0 ? longueur : null,
    morceaux: r.body ? morceauxDe(r.body) : null,
  };
}

/** The installation's dependencies; `utilisateur` signs the journal entries. */
export function dependancesInstallation(utilisateur: string): DependancesInstallation {
  return {
    sauvegarderCopie: sauvegarderCopiePreventive,
    journaliser: async (action, cible, details) => {
      await journaliser(utilisateur, action, cible, details);
    },
    hote: hotePresent() ? (url, nomFichier, sha256Attendu) => invoquerHote('telecharger_et_lancer_maj_exe', { url, nomFichier, sha256Attendu }) : null,
    telecharger: telechargerDirect,
    enregistrer: async (contenu, nomFichier, typeMedia) => {
      const r = await enregistrerFichier(nomFichier, typeMedia, octetsVersBase64(contenu), true);
      return { ok: r.ok, message: r.message, chemin: r.chemin };
    },
  };
}
