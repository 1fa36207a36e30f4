import { createServer, type Server } from 'node:http';
import type { AddressInfo } from 'node:net';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { demanderManifesteDirect, lireReponseManifesteHote, systemeHoteCourant } from './transports';

describe('réponse de l’hôte à la demande de manifeste', () => {
  it.each<[string, unknown, { status: number; body: string }]>([
    ['texte JSON', JSON.stringify({ status: 200, body: '{"ok":true}', error: '' }), { status: 200, body: '{"ok":true}' }],
    ['objet', { status: 404, body: 'absent', error: '' }, { status: 404, body: 'absent' }],
    ['curl introuvable', JSON.stringify({ status: 0, body: '', error: 'curl: not found' }), { status: 0, body: '' }],
    ['texte illisible', 'pas du json', { status: 0, body: '' }],
    ['statut non entier', { status: '200', body: 'x' }, { status: 0, body: 'x' }],
    ['corps absent', { status: 200 }, { status: 200, body: '' }],
    ['rien', null, { status: 0, body: '' }],
  ])('%s', (_cas, brute, attendu) => {
    expect(lireReponseManifesteHote(brute)).toEqual(attendu);
  });

  it('système de l’hôte : aucun sans hôte', () => {
    expect(systemeHoteCourant(() => false)).toBeNull();
    expect(['linux', 'windows']).toContain(systemeHoteCourant(() => true));
  });
});

describe('demande directe du manifeste (127.0.0.1)', () => {
  let serveur: Server;
  let base = '';
  const entetes: string[] = [];
  beforeAll(async () => {
    serveur = createServer((req, res) => {
      entetes.push(String(req.headers.accept));
      if (req.url?.startsWith('/muet')) return; // never answers
      res.writeHead(503, { 'Content-Type': 'text/plain' });
      res.end('occupé');
    });
    await new Promise<void>((r) => serveur.listen(0, '127.0.0.1', r));
    base = `http://127.0.0.1:${(serveur.address() as AddressInfo).port}`;
  });
  afterAll(async () => {
    serveur.closeAllConnections();
    await new Promise((r) => serveur.close(r));
  });

  it('statut et corps tels quels, en demandant du JSON', async () => {
    expect(await demanderManifesteDirect(`${base}/manifeste`)).toEqual({ status: 503, body: 'occupé' });
    expect(entetes.at(-1)).toBe('application/json');
  });

  it('un serveur muet est abandonné au délai', async () => {
    await expect(demanderManifesteDirect(`${base}/muet`, 100)).rejects.toThrow();
  });
});
