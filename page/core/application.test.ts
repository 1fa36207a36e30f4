import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { describe, expect, it } from 'vitest';
import { AppDescriptor, prefixeFichiers } from './application';

const racine = (chemin: string) => fileURLToPath(new URL(`../../${chemin}`, import.meta.url));

function base64UrlVersOctets(texte: string): Buffer {
  return Buffer.from(texte.replace(/-/g, '+').replace(/_/g, '/'), 'base64');
}

describe('AppDescriptor', () => {
  it('identité', () => {
    expect(AppDescriptor).toMatchObject({
      nom: 'TALVOR Velisa Pro',
      identifiantPaquet: 'com.talvor.velisa',
      codeProduit: 'VXQ',
      version: '2.1.0',
    });
    expect(prefixeFichiers()).toBe('vxq');
    expect(Object.isFrozen(AppDescriptor)).toBe(true);
  });

  it('la version est celle du paquet construit', () => {
    const paquet = JSON.parse(readFileSync(racine('package.json'), 'utf8')) as { version: string };
    expect(AppDescriptor.version).toBe(paquet.version);
  });

  it('deux clés publiques Ed25519 distinctes de 32 octets, en base64url sans remplissage', () => {
    const cles = AppDescriptor.clesPubliquesBase64Url;
    expect(cles).toHaveLength(2);
    expect(new Set(cles).size).toBe(2);
    for (const cle of cles) {
      expect(cle).toMatch(/^[A-Za-z0-9_-]{43}$/);
      expect(base64UrlVersOctets(cle)).toHaveLength(32);
    }
  });

  it('la description de la page est la finalité', () => {
    const html = readFileSync(racine('page/index.html'), 'utf8');
    const meta = /<meta name="description" content="([^"]*)"/.exec(html);
    expect(meta?.[1]).toBe(AppDescriptor.finalite);
  });
});
