// The user's "check for updates": ask each manifest address in turn, then read, compare and validate
// the first manifest that comes back. The transports are handed in, so this holds no network code.
import { AppDescriptor } from '../../core/application';
import type { ReponseManifeste } from '../../hote/commandesHote';
import { adressesManifeste } from './adresses';
import { CONFIANCE_APPLICATION, lireManifeste, validerManifeste, type ConfianceMaj, type ManifesteMaj } from './manifeste';
import {
  MESSAGE_HORS_CONNEXION,
  MESSAGE_REFUS_SECURITE,
  messageAJour,
  messageDejaDerniere,
  messageNouvelleVersion,
} from './messages';
import { plateformeDemandee, slugApplication, type SystemeHote } from './plateforme';
import { estPlusRecente } from './versions';

export interface TransportsVerification {
  /** The host's manifest fetch, null without a host. May throw. */
  hote: ((url: string) => Promise<ReponseManifeste>) | null;
  /** The page's own GET (Accept: application/json, 12 s). May throw. */
  direct: (url: string) => Promise<ReponseManifeste>;
  /** Called once a manifest was read: the time of the last successful contact. */
  contactReussi: () => void;
}

export interface ResultatVerificationMaj {
  ok: boolean;
  miseAJourDisponible: boolean;
  versionActuelle: string;
  derniereVersion?: string;
  manifeste?: ManifesteMaj;
  message: string;
}

export interface ContexteVerification {
  systemeHote: SystemeHote | null;
  versionActuelle?: string;
  confiance?: ConfianceMaj;
}

async function demander(url: string, t: TransportsVerification): Promise<ReponseManifeste> {
  if (t.hote) {
    try {
      const r = await t.hote(url);
      if (r.status > 0) return r;
    } catch {
      /* the host could not run its fetch: the page tries itself */
    }
  }
  try {
    return await t.direct(url);
  } catch {
    return { status: 0, body: '' };
  }
}

export async function verifierMiseAJour(contexte: ContexteVerification, t: TransportsVerification): Promise<ResultatVerificationMaj> {
  const versionActuelle = contexte.versionActuelle ?? AppDescriptor.version;
  const confiance = contexte.confiance ?? CONFIANCE_APPLICATION;
  const adresses = adressesManifeste({ app: slugApplication(), current: versionActuelle, platform: plateformeDemandee(contexte.systemeHote) });
  const sans = (ok: boolean, message: string, m?: ManifesteMaj): ResultatVerificationMaj => ({
    ok,
    miseAJourDisponible: false,
    versionActuelle,
    ...(m ? { manifeste: m, derniereVersion: m.latest_version || undefined } : {}),
    message,
  });
  for (const url of adresses) {
    const r = await demander(url, t);
    if (r.status < 200 || r.status > 299 || r.body.trim() === '') continue;
    const m = lireManifeste(r.body);
    if (!m) continue;
    t.contactReussi();
    if (!m.ok || m.latest_version === '') return sans(true, m.message || messageDejaDerniere(versionActuelle), m);
    if (!estPlusRecente(m.latest_version, versionActuelle)) return sans(true, messageAJour(versionActuelle), m);
    const v = validerManifeste(m, confiance);
    if (!v.valide) return sans(false, v.raison || MESSAGE_REFUS_SECURITE, m);
    return { ok: true, miseAJourDisponible: true, versionActuelle, derniereVersion: m.latest_version, manifeste: m, message: messageNouvelleVersion(m.latest_version) };
  }
  return sans(false, MESSAGE_HORS_CONNEXION);
}

/** Wraps a task so that a call made while one runs gets that run's promise instead of a second run. */
export function uneSeuleALaFois<T>(tache: () => Promise<T>): () => Promise<T> {
  let enCours: Promise<T> | null = null;
  return () => {
    if (!enCours) {
      enCours = tache().finally(() => {
        enCours = null;
      });
    }
    return enCours;
  };
}
