// The update server's manifest: read from its JSON text, then accepted only when certified, carrying a
// well-formed digest and an Ed25519 signature that one trusted key verifies, for this application.
import nacl from 'tweetnacl';
import { AppDescriptor } from '../../core/application';
import { decoderBase64 } from '../../core/base64';
import {
  MESSAGE_EMPREINTE_INVALIDE,
  MESSAGE_NON_CERTIFIEE,
  MESSAGE_REFUS_SECURITE,
  MESSAGE_SIGNATURE_REFUSEE,
  MESSAGE_SIGNATURE_TRONQUEE,
} from './messages';
import { slugApplication } from './plateforme';

export const STATUT_CERTIFIE = 'CERTIFIEE_100_POURCENT';

/** A manifest as read: every key typed, absent values as their neutral form. */
export interface ManifesteMaj {
  ok: boolean;
  /** '' when absent. */
  latest_version: string;
  message: string;
  statut_certification: string;
  sha256_binaire: string;
  signature_ed25519_v2: string;
  slug: string;
  /** null when present but not a whole number: such a manifest is refused. */
  version_code: number | null;
  platform: string;
  filename: string;
  download_url: string;
  /** null when not given. */
  size_bytes: number | null;
}

const texte = (v: unknown): string => (typeof v === 'string' ? v : '');

/** The manifest in a response body, or null when the body is not a JSON object. */
export function lireManifeste(corps: string): ManifesteMaj | null {
  let brut: unknown;
  try {
    brut = JSON.parse(corps);
  } catch {
    return null;
  }
  if (!brut || typeof brut !== 'object' || Array.isArray(brut)) return null;
  const m = brut as Record<string, unknown>;
  const code = m.version_code;
  const taille = m.size_bytes;
  return {
    ok: m.ok !== false,
    latest_version: texte(m.latest_version),
    message: texte(m.message),
    statut_certification: texte(m.statut_certification),
    sha256_binaire: texte(m.sha256_binaire),
    signature_ed25519_v2: texte(m.signature_ed25519_v2),
    slug: texte(m.slug),
    version_code: code === undefined || code === null ? 0 : Number.isSafeInteger(code) ? (code as number) : null,
    platform: texte(m.platform),
    filename: texte(m.filename),
    download_url: texte(m.download_url),
    size_bytes: typeof taille === 'number' && Number.isFinite(taille) && taille >= 0 ? taille : null,
  };
}

/** The digest as compared: trimmed, lower case. */
export const normaliserEmpreinte = (sha256: string): string => sha256.trim().toLowerCase();

export const empreinteValide = (sha256: string): boolean => /^[0-9a-f]{64}$/.test(normaliserEmpreinte(sha256));

/** Base64url (or Base64), with or without padding → bytes; null when it is not such a text. */
export function decoderBase64Url(valeur: string): Uint8Array | null {
  const t = valeur.trim().replace(/-/g, '+').replace(/_/g, '/');
  if (!/^[A-Za-z0-9+/]+={0,2}$/.test(t)) return null;
  const sansRemplissage = t.replace(/=+$/, '');
  if (sansRemplissage.length % 4 === 1) return null;
  try {
    return decoderBase64(sansRemplissage + '='.repeat((4 - (sansRemplissage.length % 4)) % 4));
  } catch {
    return null;
  }
}

/** The signed text: slug|latest_version|version_code|digest, in UTF-8. */
export const messageSigne = (m: ManifesteMaj): Uint8Array =>
  new TextEncoder().encode(`${m.slug}|${m.latest_version}|${m.version_code ?? 0}|${normaliserEmpreinte(m.sha256_binaire)}`);

export interface ConfianceMaj {
  /** Trusted Ed25519 public keys, base64url. */
  cles: readonly string[];
  /** The slug a manifest must be signed for. */
  slug: string;
}

export const CONFIANCE_APPLICATION: ConfianceMaj = {
  cles: AppDescriptor.clesPubliquesBase64Url,
  slug: slugApplication(),
};

export type ValidationManifeste = { valide: true } | { valide: false; raison: string };

const refus = (raison: string): ValidationManifeste => ({ valide: false, raison });

/** Checks in a fixed order; the first failure gives the reason shown to the user. */
export function validerManifeste(m: ManifesteMaj, confiance: ConfianceMaj = CONFIANCE_APPLICATION): ValidationManifeste {
  if (m.statut_certification !== STATUT_CERTIFIE) return refus(MESSAGE_NON_CERTIFIEE);
  if (!empreinteValide(m.sha256_binaire)) return refus(MESSAGE_EMPREINTE_INVALIDE);
  const signature = decoderBase64Url(m.signature_ed25519_v2);
  if (!signature || signature.length !== nacl.sign.signatureLength) return refus(MESSAGE_SIGNATURE_TRONQUEE);
  // A version code that is not a whole number has no decimal form to check the signature over.
  if (m.version_code === null) return refus(MESSAGE_REFUS_SECURITE);
  const message = messageSigne(m);
  const acceptee = confiance.cles.some((cle) => {
    const publique = decoderBase64Url(cle);
    return publique !== null && publique.length === nacl.sign.publicKeyLength && nacl.sign.detached.verify(message, signature, publique);
  });
  if (!acceptee) return refus(MESSAGE_SIGNATURE_REFUSEE);
  // A genuine manifest of another of the publisher's products must not install here.
  if (m.slug !== confiance.slug) return refus(MESSAGE_REFUS_SECURITE);
  return { valide: true };
}
