import { createServer, type Server } from 'node:http';
import type { AddressInfo } from 'node:net';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { demanderManifesteDirect, systemeHoteCourant } from './transports';

describe('système de l’hôte', () => {
  it('aucun sans hôte', () => {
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
