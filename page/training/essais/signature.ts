// Test-only: manifests signed with a key pair made for the test, and the trust that accepts it.
import nacl from 'tweetnacl';
import { octetsVersBase64 } from '../../core/base64';
import type { ConfianceMaj } from '../miseAJour/manifeste';

export const base64Url = (octets: Uint8Array): string =>
  octetsVersBase64(octets).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');

export interface CleEssai {
  publique: Uint8Array;
  secrete: Uint8Array;
  publiqueBase64Url: string;
}

export function nouvelleCle(): CleEssai {
  const paire = nacl.sign.keyPair();
  return { publique: paire.publicKey, secrete: paire.secretKey, publiqueBase64Url: base64Url(paire.publicKey) };
}

export const EMPREINTE_ESSAI = 'ab'.repeat(32);

export interface ChampsSignes {
  slug: string;
  latest_version: string;
  version_code: number;
  sha256_binaire: string;
}

/** A certified manifest for "velisa" 2.2.0, signed by `cle` over its own fields after `champs`. */
export function manifesteSigne(cle: CleEssai, champs: Partial<ChampsSignes> = {}, autres: Record<string, unknown> = {}): Record<string, unknown> {
  const signes: ChampsSignes = { slug: 'velisa', latest_version: '2.2.0', version_code: 220, sha256_binaire: EMPREINTE_ESSAI, ...champs };
  const message = `${signes.slug}|${signes.latest_version}|${signes.version_code}|${signes.sha256_binaire.trim().toLowerCase()}`;
  const signature = nacl.sign.detached(new TextEncoder().encode(message), cle.secrete);
  return {
    ok: true,
    statut_certification: 'CERTIFIEE_100_POURCENT',
    signature_ed25519_v2: base64Url(signature),
    platform: 'linux',
    download_url: 'https://www.talvor-app.com/telechargements/velisa.deb',
    size_bytes: 3_145_728,
    ...signes,
    ...autres,
  };
}

export const confianceEssai = (...cles: CleEssai[]): ConfianceMaj => ({ cles: cles.map((c) => c.publiqueBase64Url), slug: 'velisa' });
