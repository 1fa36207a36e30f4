// Installing a checked update: validate the manifest again, keep a safety copy of every record, then
// let the host download, check and start the installer — or, without a host, download it here, check
// its digest and hand it to the user. The storage, journal and transports are handed in.
import { AppDescriptor } from '../../core/application';
import type { ReponseHoteInstallation } from '../../hote/commandesHote';
import { texteErreur } from '../../hote/pont';
import { CONFIANCE_APPLICATION, normaliserEmpreinte, validerManifeste, type ConfianceMaj, type ManifesteMaj } from './manifeste';
import {
  ACTION_INSTALLATION_VERIFIEE,
  ACTION_SAUVEGARDE_PREVENTIVE,
  ACTION_TELECHARGEMENT_VERIFIE,
  detailsSauvegardePreventive,
  ETAPE_CONTROLE,
  ETAPE_PRETE,
  ETAPE_SAUVEGARDE,
  ETAPE_TELECHARGEMENT,
  MESSAGE_FICHIER_ENDOMMAGE,
  MESSAGE_MANIFESTE_INVALIDE,
  MESSAGE_SAUVEGARDE_IMPOSSIBLE,
  MESSAGE_TELECHARGEMENT_COUPE,
  messageEchecHote,
  messageFichierEnregistre,
  messageTelechargementInterrompu,
  texteProgression,
} from './messages';
import { extensionInstalleur, nomInstalleur, slugApplication, typeMedia } from './plateforme';

export type Progression = (pct: number, recuMo: number | null, totalMo: number | null, texte: string) => void;

export interface ResultatInstallation {
  ok: boolean;
  cheminLocal: string;
  message: string;
}

export interface TelechargementDirect {
  status: number;
  /** Content-Length when the server gave it. */
  taille: number | null;
  /** null when the answer has no body. */
  morceaux: AsyncIterable<Uint8Array> | null;
}

export interface DependancesInstallation {
  /** Stores the safety copy of every record and answers how many records it holds. */
  sauvegarderCopie: () => Promise<number>;
  journaliser: (action: string, cible: string, details: string) => Promise<void>;
  /** The host's download-and-start command, null without a host. May throw with the host's text. */
  hote: ((url: string, nomFichier: string, sha256Attendu: string) => Promise<ReponseHoteInstallation>) | null;
  telecharger: (url: string) => Promise<TelechargementDirect>;
  enregistrer: (contenu: Uint8Array, nomFichier: string, typeMedia: string) => Promise<{ ok: boolean; message: string; chemin?: string }>;
}

const MO = 1024 * 1024;
const arrondi2 = (n: number): number => Math.round(n * 100) / 100;

async function sha256Hex(octets: Uint8Array): Promise<string> {
  const empreinte = new Uint8Array(await crypto.subtle.digest('SHA-256', octets as Uint8Array<ArrayBuffer>));
  return Array.from(empreinte, (o) => o.toString(16).padStart(2, '0')).join('');
}

export async function installerMiseAJour(
  m: ManifesteMaj,
  progression: Progression,
  deps: DependancesInstallation,
  confiance: ConfianceMaj = CONFIANCE_APPLICATION,
  versionActuelle: string = AppDescriptor.version,
): Promise<ResultatInstallation> {
  const echec = (message: string): ResultatInstallation => ({ ok: false, cheminLocal: '', message });
  const v = validerManifeste(m, confiance);
  if (!v.valide) return echec(v.raison || MESSAGE_MANIFESTE_INVALIDE);

  progression(2, null, null, ETAPE_SAUVEGARDE);
  try {
    const total = await deps.sauvegarderCopie();
    await deps.journaliser(ACTION_SAUVEGARDE_PREVENTIVE, versionActuelle, detailsSauvegardePreventive(total));
  } catch {
    // Without its safety copy no installer is fetched.
    return echec(MESSAGE_SAUVEGARDE_IMPOSSIBLE);
  }

  const empreinte = normaliserEmpreinte(m.sha256_binaire);
  const extension = extensionInstalleur(m.platform);
  const nom = nomInstalleur(m.filename, slugApplication(), m.latest_version, extension);

  if (deps.hote) {
    progression(5, null, null, ETAPE_TELECHARGEMENT);
    progression(20, null, null, ETAPE_TELECHARGEMENT);
    let r: ReponseHoteInstallation;
    try {
      r = await deps.hote(m.download_url, nom, empreinte);
    } catch (e) {
      return echec(messageEchecHote(texteErreur(e)));
    }
    progression(100, null, null, r.message);
    if (r.ok) {
      try {
        await deps.journaliser(ACTION_INSTALLATION_VERIFIEE, m.latest_version, empreinte.slice(0, 16));
      } catch {
        /* the installer already runs; a journal that cannot be written does not undo it */
      }
    }
    return { ok: r.ok, cheminLocal: r.path, message: r.message };
  }

  try {
    const reponse = await deps.telecharger(m.download_url);
    if (reponse.status < 200 || reponse.status > 299 || !reponse.morceaux) return echec(messageTelechargementInterrompu(reponse.status));
    const total = reponse.taille ?? m.size_bytes;
    const morceaux: Uint8Array[] = [];
    let recu = 0;
    for await (const morceau of reponse.morceaux) {
      morceaux.push(morceau);
      recu += morceau.length;
      const totalMo = total ? arrondi2(total / MO) : null;
      const pct = total ? Math.min(96, Math.round((recu * 100) / total)) : 60;
      progression(pct, arrondi2(recu / MO), totalMo, texteProgression(recu / MO, total ? total / MO : null));
    }
    progression(98, null, null, ETAPE_CONTROLE);
    const contenu = new Uint8Array(recu);
    let position = 0;
    for (const morceau of morceaux) {
      contenu.set(morceau, position);
      position += morceau.length;
    }
    if ((await sha256Hex(contenu)) !== empreinte) return echec(MESSAGE_FICHIER_ENDOMMAGE);
    const enregistrement = await deps.enregistrer(contenu, nom, typeMedia(extension));
    progression(100, null, null, ETAPE_PRETE);
    if (enregistrement.ok) await deps.journaliser(ACTION_TELECHARGEMENT_VERIFIE, m.latest_version, empreinte.slice(0, 16));
    return {
      ok: enregistrement.ok,
      cheminLocal: enregistrement.chemin ?? '',
      message: enregistrement.ok ? messageFichierEnregistre(m.latest_version) : enregistrement.message,
    };
  } catch {
    return echec(MESSAGE_TELECHARGEMENT_COUPE);
  }
}
