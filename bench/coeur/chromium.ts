// Data-core benchmark in headless Chromium (Debian's), the page served from 127.0.0.1.
import { mkdtemp, rm } from 'node:fs/promises';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';
import { mesurerEtRapporter, paquet, type FonctionBench } from './commun';

async function principal(): Promise<void> {
  const code = await paquet();
  const serveur = createServer((req, res) => {
    if (req.url === '/coeur.js') res.writeHead(200, { 'Content-Type': 'text/javascript; charset=utf-8' }).end(code);
    else res.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' }).end('<!doctype html><meta charset="utf-8"><script src="coeur.js"></script>');
  });
  await new Promise<void>((ok) => serveur.listen(0, '127.0.0.1', ok));
  const adresse = serveur.address();
  const profil = await mkdtemp(join(tmpdir(), 'bench-coeur-profil-'));
  const contexte = await chromium.launchPersistentContext(profil, { executablePath: '/usr/bin/chromium', headless: true, args: ['--no-sandbox'] });
  try {
    const page = await contexte.newPage();
    await page.goto(`http://127.0.0.1:${typeof adresse === 'object' && adresse ? adresse.port : 0}/`);
    await mesurerEtRapporter('Chromium (headless, persistent profile)', 'coeur-chromium.txt', (fonction, args) =>
      page.evaluate(
        ([f, a]) => (globalThis as unknown as { coeurBench: Record<string, (...x: unknown[]) => Promise<never>> }).coeurBench[f](...a),
        [fonction, args] as [FonctionBench, unknown[]],
      ),
    );
  } finally {
    await contexte.close();
    serveur.close();
    await rm(profil, { recursive: true, force: true });
  }
}

principal().catch((e) => {
  console.error(e);
  process.exit(1);
});
