import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import nacl from 'tweetnacl';
import { describe, expect, it } from 'vitest';
import { CONFIANCE_APPLICATION, decoderBase64Url, lireManifeste, messageSigne, validerManifeste, type ManifesteMaj } from './manifeste';
import { base64Url, confianceEssai, EMPREINTE_ESSAI, manifesteSigne, nouvelleCle } from '../essais/signature';

const cle = nouvelleCle();
const autreCle = nouvelleCle();
const etrangere = nouvelleCle();

function lu(brut: Record<string, unknown>): ManifesteMaj {
  const m = lireManifeste(JSON.stringify(brut));
  if (!m) throw new Error('manifeste illisible');
  return m;
}

const raison = (brut: Record<string, unknown>, confiance = confianceEssai(autreCle, cle)): string => {
  const v = validerManifeste(lu(brut), confiance);
  return v.valide ? 'valide' : v.raison;
};

const signatureDe = (brut: Record<string, unknown>) => brut.signature_ed25519_v2 as string;

describe('validation du manifeste', () => {
  const bon = manifesteSigne(cle);
  it.each<[string, Record<string, unknown>, string]>([
    ['signé par la deuxième clé de confiance', bon, 'valide'],
    ['empreinte en majuscules et entourée d’espaces', manifesteSigne(cle, { sha256_binaire: `  ${EMPREINTE_ESSAI.toUpperCase()} ` }), 'valide'],
    ['signature avec remplissage', { ...bon, signature_ed25519_v2: `${signatureDe(bon)}==` }, 'valide'],
    ['signature en base64 classique', { ...bon, signature_ed25519_v2: signatureDe(bon).replace(/-/g, '+').replace(/_/g, '/') }, 'valide'],
    ['version_code absent vaut 0', (() => { const m = manifesteSigne(cle, { version_code: 0 }); delete m.version_code; return m; })(), 'valide'],
    ['non certifié', { ...bon, statut_certification: 'CERTIFIEE_99_POURCENT' }, "Cette version n'est pas encore certifiée à 100 % par TALVOR."],
    ['sans statut', { ...bon, statut_certification: undefined }, "Cette version n'est pas encore certifiée à 100 % par TALVOR."],
    ['empreinte de 63 chiffres, avant toute signature', { ...manifesteSigne(cle, { sha256_binaire: 'a'.repeat(63) }), signature_ed25519_v2: '' }, 'Empreinte de sécurité SHA-256 absente ou invalide.'],
    ['empreinte non hexadécimale', manifesteSigne(cle, { sha256_binaire: 'g'.repeat(64) }), 'Empreinte de sécurité SHA-256 absente ou invalide.'],
    ['empreinte absente', { ...bon, sha256_binaire: 42 }, 'Empreinte de sécurité SHA-256 absente ou invalide.'],
    ['signature absente', { ...bon, signature_ed25519_v2: undefined }, 'Signature numérique Ed25519 absente ou tronquée.'],
    ['signature tronquée', { ...bon, signature_ed25519_v2: signatureDe(bon).slice(0, 80) }, 'Signature numérique Ed25519 absente ou tronquée.'],
    ['signature illisible', { ...bon, signature_ed25519_v2: `${signatureDe(bon).slice(0, 40)}!${signatureDe(bon).slice(41)}` }, 'Signature numérique Ed25519 absente ou tronquée.'],
    ['signature trop longue', { ...bon, signature_ed25519_v2: `${signatureDe(bon)}AAAA` }, 'Signature numérique Ed25519 absente ou tronquée.'],
    ['clé hors de la liste', manifesteSigne(etrangere), 'Signature numérique Ed25519 refusée par votre application.'],
    ['version falsifiée', { ...bon, latest_version: '9.9.9' }, 'Signature numérique Ed25519 refusée par votre application.'],
    ['version_code falsifié', { ...bon, version_code: 221 }, 'Signature numérique Ed25519 refusée par votre application.'],
    ['empreinte falsifiée', { ...bon, sha256_binaire: 'cd'.repeat(32) }, 'Signature numérique Ed25519 refusée par votre application.'],
    ['slug falsifié', { ...bon, slug: 'autre' }, 'Signature numérique Ed25519 refusée par votre application.'],
    ['signé pour un autre produit de l’éditeur', manifesteSigne(cle, { slug: 'autre-produit' }), 'Mise à jour refusée par le contrôle de sécurité.'],
    ['slug en majuscules', manifesteSigne(cle, { slug: 'VELISA' }), 'Mise à jour refusée par le contrôle de sécurité.'],
    ['version_code non entier', { ...bon, version_code: '220' }, 'Mise à jour refusée par le contrôle de sécurité.'],
  ])('%s → %s', (_cas, brut, attendu) => {
    expect(raison(brut)).toBe(attendu);
  });

  it('une clé de confiance mal écrite est ignorée, les autres servent encore', () => {
    expect(raison(bon, { cles: ['pas-une-cle', base64Url(cle.publique.slice(0, 31)), cle.publiqueBase64Url], slug: 'velisa' })).toBe('valide');
    expect(raison(bon, { cles: [], slug: 'velisa' })).toBe('Signature numérique Ed25519 refusée par votre application.');
  });

  it("l'application fait confiance à ses deux clés pour le slug « velisa »", () => {
    expect(CONFIANCE_APPLICATION.slug).toBe('velisa');
    expect(CONFIANCE_APPLICATION.cles).toHaveLength(2);
    // Signed by a key the application does not hold.
    expect(raison(bon, CONFIANCE_APPLICATION)).toBe('Signature numérique Ed25519 refusée par votre application.');
  });
});

describe('lecture du manifeste', () => {
  it.each(['', 'pas du json', '[1,2]', 'null', '"texte"'])('« %s » n’est pas un manifeste', (corps) => {
    expect(lireManifeste(corps)).toBeNull();
  });

  it('les clés absentes ou mal typées prennent leur forme neutre', () => {
    expect(lireManifeste('{"ok":false,"message":"Maintenance","size_bytes":"12"}')).toEqual({
      ok: false,
      latest_version: '',
      message: 'Maintenance',
      statut_certification: '',
      sha256_binaire: '',
      signature_ed25519_v2: '',
      slug: '',
      version_code: 0,
      platform: '',
      filename: '',
      download_url: '',
      size_bytes: null,
    });
  });

  it.each<[string, number | null]>([
    ['AQID', 3],
    ['AQI', 2],
    ['AQI=', 2],
    ['AQ', 1],
    ['A', null],
    ['', null],
    ['AQ==AQ==', null],
    ['AQ\nID', null],
  ])('base64url « %s » → %s octet(s)', (texte, longueur) => {
    expect(decoderBase64Url(texte)?.length ?? null).toBe(longueur);
  });
});

describe('compatibilité avec OpenSSL', () => {
  it('openssl vérifie la signature Ed25519 d’un manifeste que la page accepte', () => {
    const m = lu(manifesteSigne(cle));
    expect(validerManifeste(m, confianceEssai(cle)).valide).toBe(true);
    const dossier = mkdtempSync(join(tmpdir(), 'velisa-maj-'));
    try {
      // SubjectPublicKeyInfo of an Ed25519 key: fixed 12-byte prefix, then the 32 key bytes.
      const spki = Buffer.concat([Buffer.from('302a300506032b6570032100', 'hex'), Buffer.from(cle.publique)]);
      const pem = `-----BEGIN PUBLIC KEY-----\n${spki.toString('base64')}\n-----END PUBLIC KEY-----\n`;
      writeFileSync(join(dossier, 'cle.pem'), pem);
      writeFileSync(join(dossier, 'message'), messageSigne(m));
      writeFileSync(join(dossier, 'signature'), decoderBase64Url(m.signature_ed25519_v2) ?? new Uint8Array());
      const verifier = (fichierMessage: string) =>
        execFileSync('openssl', ['pkeyutl', '-verify', '-pubin', '-inkey', 'cle.pem', '-rawin', '-in', fichierMessage, '-sigfile', 'signature'], {
          cwd: dossier,
          encoding: 'utf8',
        });
      expect(verifier('message')).toContain('Signature Verified Successfully');
      writeFileSync(join(dossier, 'falsifie'), new TextEncoder().encode(new TextDecoder().decode(messageSigne(m)).replace('2.2.0', '2.2.1')));
      expect(() => verifier('falsifie')).toThrow();
    } finally {
      rmSync(dossier, { recursive: true, force: true });
    }
  });

  it('une signature faite par openssl est acceptée par la page', () => {
    const dossier = mkdtempSync(join(tmpdir(), 'velisa-maj-'));
    try {
      const run = (...args: string[]) => execFileSync('openssl', args, { cwd: dossier });
      run('genpkey', '-algorithm', 'ed25519', '-out', 'secrete.pem');
      const spki = run('pkey', '-in', 'secrete.pem', '-pubout', '-outform', 'DER');
      const publique = new Uint8Array(spki.subarray(spki.length - 32));
      const champs = `velisa|2.3.0|230|${EMPREINTE_ESSAI}`;
      writeFileSync(join(dossier, 'message'), champs);
      const signature = run('pkeyutl', '-sign', '-inkey', 'secrete.pem', '-rawin', '-in', 'message');
      const brut = {
        ok: true,
        statut_certification: 'CERTIFIEE_100_POURCENT',
        slug: 'velisa',
        latest_version: '2.3.0',
        version_code: 230,
        sha256_binaire: EMPREINTE_ESSAI,
        signature_ed25519_v2: base64Url(new Uint8Array(signature)),
      };
      expect(validerManifeste(lu(brut), { cles: [base64Url(publique)], slug: 'velisa' })).toEqual({ valide: true });
      expect(nacl.sign.detached.verify(new TextEncoder().encode(champs), new Uint8Array(signature), publique)).toBe(true);
    } finally {
      rmSync(dossier, { recursive: true, force: true });
    }
  });
});
