/**
 * Chromium end-to-end harness: Debian's /usr/bin/chromium driven by playwright-core (no browser download),
 * showing the built page (page/dist) from a tiny static server on 127.0.0.1 — the page's no-host mode.
 *
 *   const serveur = await servirPage();                 // { url, fermer() } — serves page/dist
 *   const session = await lancerChromium({ largeur: 1280, hauteur: 800 });
 *   const page = await session.ouvrir(serveur.url);     // a Playwright Page
 *   ...
 *   await session.redemarrer();                         // close and relaunch on the same profile
 *   await session.fermer();                             // ends the browser and deletes its profile
 *   await serveur.fermer();
 *
 * Options of `lancerChromium`: `largeur`, `hauteur` (viewport), `tactile` (coarse pointer + touch, as a phone),
 * `proxy` (every request through it; see reseauLocal.ts).
 * `capture(page, nom, pleinePage = true)` saves a PNG to e2e/artifacts/<nom>.png. Run `npm run build` first.
 */
import { createServer, type Server } from 'node:http';
import { cp, mkdtemp, readFile, rm, mkdir, stat } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium, type BrowserContext, type Page } from 'playwright-core';

const RACINE_DEPOT = fileURLToPath(new URL('../..', import.meta.url));
export const DOSSIER_PAGE = join(RACINE_DEPOT, 'page', 'dist');
export const DOSSIER_ARTEFACTS = join(RACINE_DEPOT, 'e2e', 'artifacts');
export const CHROMIUM = '/usr/bin/chromium';

const TYPES: Record<string, string> = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.ico': 'image/x-icon',
  '.json': 'application/json',
  '.woff2': 'font/woff2',
  '.ttf': 'font/ttf',
  '.webp': 'image/webp',
  '.jpg': 'image/jpeg',
};

export interface Serveur {
  url: string;
  fermer(): Promise<void>;
}

/**
 * Serves a copy of `dossier` (page/dist by default) on 127.0.0.1 at a free port. The copy keeps a suite
 * steady while page/dist is being rebuilt by someone else.
 */
export async function servirPage(dossier = DOSSIER_PAGE): Promise<Serveur> {
  const base = await mkdtemp(join(tmpdir(), 'talvor-page-'));
  await cp(resolve(dossier), base, { recursive: true });
  const serveur: Server = createServer(async (req, res) => {
    try {
      const chemin = decodeURIComponent(new URL(req.url ?? '/', 'http://127.0.0.1').pathname);
      let fichier = normalize(join(base, chemin === '/' ? 'index.html' : chemin));
      if (fichier !== base && !fichier.startsWith(base + sep)) {
        res.writeHead(403).end();
        return;
      }
      if ((await stat(fichier).catch(() => null))?.isDirectory()) fichier = join(fichier, 'index.html');
      const corps = await readFile(fichier);
      res.writeHead(200, { 'Content-Type': TYPES[extname(fichier)] ?? 'application/octet-stream', 'Cache-Control': 'no-store' });
      res.end(corps);
    } catch {
      res.writeHead(404, { 'Content-Type': 'text/plain' }).end('introuvable');
    }
  });
  await new Promise<void>((ok) => serveur.listen(0, '127.0.0.1', ok));
  const adresse = serveur.address();
  const port = typeof adresse === 'object' && adresse ? adresse.port : 0;
  return {
    url: `http://127.0.0.1:${port}/`,
    fermer: async () => {
      await new Promise<void>((ok) => serveur.close(() => ok()));
      await rm(base, { recursive: true, force: true });
    },
  };
}

export interface OptionsChromium {
  largeur?: number;
  hauteur?: number;
  tactile?: boolean;
  proxy?: string;
}

export interface SessionChromium {
  contexte(): BrowserContext;
  /** A new tab on `url`, waiting for the page's first screen (loading text gone). */
  ouvrir(url: string): Promise<Page>;
  /** Closes the browser and starts it again on the same profile (a restart of the application). */
  redemarrer(): Promise<void>;
  fermer(): Promise<void>;
}

const ARGUMENTS = [
  '--headless',
  '--no-sandbox',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];

export async function lancerChromium(options: OptionsChromium = {}): Promise<SessionChromium> {
  const profil = await mkdtemp(join(tmpdir(), 'talvor-chromium-'));
  const demarrer = () =>
    chromium.launchPersistentContext(profil, {
      executablePath: CHROMIUM,
      headless: true,
      args: ARGUMENTS,
      viewport: { width: options.largeur ?? 1280, height: options.hauteur ?? 800 },
      hasTouch: options.tactile ?? false,
      isMobile: options.tactile ?? false,
      locale: 'fr-FR',
      ...(options.proxy ? { proxy: { server: options.proxy } } : {}),
    });
  let contexte = await demarrer();
  return {
    contexte: () => contexte,
    async ouvrir(url) {
      const page = await contexte.newPage();
      await page.goto(url);
      await page.waitForFunction(() => !document.querySelector('.talvor-chargement'));
      return page;
    },
    async redemarrer() {
      await contexte.close();
      contexte = await demarrer();
    },
    async fermer() {
      await contexte.close().catch(() => undefined);
      await rm(profil, { recursive: true, force: true });
    },
  };
}

/** `pleinePage` false keeps the viewport as it is (a full-page shot resizes it, which can change the layout). */
export async function capture(page: Page, nom: string, pleinePage = true): Promise<void> {
  await mkdir(DOSSIER_ARTEFACTS, { recursive: true });
  await page.screenshot({ path: join(DOSSIER_ARTEFACTS, `${nom}.png`), fullPage: pleinePage });
}
