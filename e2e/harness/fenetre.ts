/**
 * Drives the real desktop program (build/host/talvor-velisa) through WebKitWebDriver, over plain
 * W3C WebDriver HTTP on 127.0.0.1.
 *
 *   const f = await Fenetre.ouvrir();            // temp HOME / USERPROFILE / LOCALAPPDATA, window open
 *   await f.attendre('document.readyState === "complete"');
 *   const titre = await f.executer<string>('return document.title');
 *   const chemin = await f.executerAsync<string>(
 *     'const fin = arguments[arguments.length - 1]; window.talvorHote.invoquer("x", {}).then(fin, e => fin("ERR " + e.message));');
 *   await f.capture('ecran-accueil');            // e2e/artifacts/ecran-accueil.png
 *   await f.fermer();                            // closes the window (the program exits) and the driver
 *   const g = await Fenetre.ouvrir({ dossier: f.dossier });  // same data: a restart
 *   const h = await Fenetre.ouvrir({ args: [`--dossier-impression=${dossier}`] });  // prints go to PDF files
 *   await g.fermer(); g.supprimer();             // remove the temporary folder at the very end
 *
 * Folders of one run (Fenetre.dossier): home/ (HOME), profil/ (USERPROFILE, so documents() is
 * profil/Documents) and local/ (LOCALAPPDATA: the web view's data under local/com.talvor.velisa).
 * The suites run one file at a time under e2e/run.sh (Xvfb + D-Bus). One program runs per data
 * folder: a second start on the same folder raises the first window and exits.
 */
import { spawn, type ChildProcess } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';

const RACINE = fileURLToPath(new URL('../..', import.meta.url));
/** The program under test; TALVOR_PROGRAMME points elsewhere (a sanitizer build, for instance). */
export const PROGRAMME = process.env.TALVOR_PROGRAMME ?? join(RACINE, 'build', 'host', 'talvor-velisa');
export const ARTEFACTS = join(RACINE, 'e2e', 'artifacts');
const ELEMENT = 'element-6066-11e4-a52e-4f735466cecc';

export interface OptionsFenetre {
  /** Reuse the folders of an earlier run (a restart keeps the data); default: a new temp folder. */
  dossier?: string;
  /** Extra environment for the program. */
  env?: Record<string, string>;
  /** Extra arguments after --automation (e.g. `--dossier-impression=<folder>`). */
  args?: string[];
  /** Milliseconds to wait for the session; default 60000. */
  delai?: number;
}

function portLibre(): Promise<number> {
  return new Promise((ok, ko) => {
    const s = createServer();
    s.once('error', ko);
    s.listen(0, '127.0.0.1', () => {
      const adresse = s.address();
      const port = typeof adresse === 'object' && adresse ? adresse.port : 0;
      s.close(() => ok(port));
    });
  });
}

const pause = (ms: number) => new Promise((r) => setTimeout(r, ms));

/** The environment of a program run on the folders of `dossier` (see Fenetre.dossier). */
export function environnement(dossier: string): NodeJS.ProcessEnv {
  return {
    ...process.env,
    HOME: join(dossier, 'home'),
    USERPROFILE: join(dossier, 'profil'),
    LOCALAPPDATA: join(dossier, 'local'),
    XDG_DATA_HOME: join(dossier, 'home', '.local', 'share'),
    XDG_CONFIG_HOME: join(dossier, 'home', '.config'),
    XDG_CACHE_HOME: join(dossier, 'home', '.cache'),
    WEBKIT_DISABLE_COMPOSITING_MODE: '1',
  };
}

/** CSS selector of the element carrying `data-testid`. */
export const parTestId = (testId: string) => `[data-testid="${testId}"]`;

export class Fenetre {
  private constructor(
    readonly dossier: string,
    private readonly pilote: ChildProcess,
    private readonly base: string,
    private readonly session: string,
    private readonly journalPilote: string[],
  ) {}

  /** Starts WebKitWebDriver and a session on the program started with --automation. */
  static async ouvrir(options: OptionsFenetre = {}): Promise<Fenetre> {
    const dossier = options.dossier ?? mkdtempSync(join(tmpdir(), 'talvor-e2e-'));
    for (const d of ['home', 'profil/Documents', 'local']) mkdirSync(join(dossier, d), { recursive: true });
    const port = await portLibre();
    const journal: string[] = [];
    const pilote = spawn('WebKitWebDriver', [`--port=${port}`, '--host=127.0.0.1'], {
      env: { ...environnement(dossier), ...options.env },
      stdio: ['ignore', 'pipe', 'pipe'],
    });
    pilote.stdout?.on('data', (d) => journal.push(String(d)));
    pilote.stderr?.on('data', (d) => journal.push(String(d)));
    const base = `http://127.0.0.1:${port}`;
    const limite = Date.now() + (options.delai ?? 60000);
    for (;;) {
      try {
        const r = await fetch(`${base}/status`);
        if (r.ok) break;
      } catch {
        /* not listening yet */
      }
      if (Date.now() > limite || pilote.exitCode !== null) {
        pilote.kill();
        throw new Error(`WebKitWebDriver ne répond pas : ${journal.join('')}`);
      }
      await pause(100);
    }
    const reponse = await fetch(`${base}/session`, {
      method: 'POST',
      headers: { 'content-type': 'application/json' },
      body: JSON.stringify({
        capabilities: {
          alwaysMatch: { 'webkitgtk:browserOptions': { binary: PROGRAMME, args: ['--automation', ...(options.args ?? [])] } },
        },
      }),
      signal: AbortSignal.timeout(options.delai ?? 60000),
    });
    const corps = (await reponse.json()) as { value: { sessionId?: string; message?: string } };
    if (!reponse.ok || !corps.value.sessionId) {
      pilote.kill();
      throw new Error(`Session WebDriver refusée : ${JSON.stringify(corps)} ${journal.join('')}`);
    }
    return new Fenetre(dossier, pilote, base, corps.value.sessionId, journal);
  }

  /** USERPROFILE/Documents of this run: where enregistrer_fichier_local writes. */
  documents(): string {
    return join(this.dossier, 'profil', 'Documents');
  }

  /** One W3C WebDriver command on this session; throws with the driver's message on error. */
  async commande<T>(methode: 'GET' | 'POST' | 'DELETE', chemin: string, corps?: unknown): Promise<T> {
    const r = await fetch(`${this.base}/session/${this.session}${chemin}`, {
      method: methode,
      headers: corps === undefined ? {} : { 'content-type': 'application/json' },
      body: corps === undefined ? undefined : JSON.stringify(corps),
      signal: AbortSignal.timeout(60000),
    });
    const texte = await r.text();
    const json = texte ? (JSON.parse(texte) as { value: unknown }) : { value: null };
    if (!r.ok) throw new Error(`WebDriver ${methode} ${chemin} : ${texte}`);
    return json.value as T;
  }

  /** Runs `script` (a function body; `arguments` holds `args`) in the page and returns its value. */
  executer<T>(script: string, args: unknown[] = []): Promise<T> {
    return this.commande<T>('POST', '/execute/sync', { script, args });
  }

  /** Same, asynchronous: the script calls its last argument with the result. */
  executerAsync<T>(script: string, args: unknown[] = []): Promise<T> {
    return this.commande<T>('POST', '/execute/async', { script, args });
  }

  /** Waits until `expression` (JavaScript) is truthy in the page. */
  async attendre(expression: string, delai = 20000): Promise<void> {
    const limite = Date.now() + delai;
    for (;;) {
      try {
        if (await this.executer<boolean>(`return !!(${expression});`)) return;
      } catch {
        /* page between two documents */
      }
      if (Date.now() > limite) throw new Error(`Délai dépassé en attendant : ${expression}`);
      await pause(100);
    }
  }

  naviguer(url: string): Promise<void> {
    return this.commande('POST', '/url', { url });
  }

  adresse(): Promise<string> {
    return this.commande<string>('GET', '/url');
  }

  /** The window's inner size as the window manager sees it. */
  tailleFenetre(): Promise<{ width: number; height: number; x: number; y: number }> {
    return this.commande('GET', '/window/rect');
  }

  redimensionner(width: number, height: number) {
    return this.commande<{ width: number; height: number }>('POST', '/window/rect', { width, height });
  }

  /** Clicks the first element matching a CSS selector. */
  async cliquer(selecteur: string): Promise<void> {
    const el = await this.commande<Record<string, string>>('POST', '/element', { using: 'css selector', value: selecteur });
    await this.commande('POST', `/element/${el[ELEMENT]}/click`, {});
  }

  /** Types into a React-controlled field (input, text area or list) the way a user's input event does. */
  async saisir(selecteur: string, valeur: string): Promise<void> {
    await this.executer(
      `const el = document.querySelector(arguments[0]);
       const proto = el instanceof HTMLSelectElement ? HTMLSelectElement.prototype : el instanceof HTMLTextAreaElement ? HTMLTextAreaElement.prototype : HTMLInputElement.prototype;
       Object.getOwnPropertyDescriptor(proto, 'value').set.call(el, arguments[1]);
       el.dispatchEvent(new Event(el instanceof HTMLSelectElement ? 'change' : 'input', { bubbles: true }));`,
      [selecteur, valeur],
    );
  }

  /** Text of the first element matching a CSS selector; null when there is none. */
  texte(selecteur: string): Promise<string | null> {
    return this.executer<string | null>('return document.querySelector(arguments[0])?.textContent ?? null;', [selecteur]);
  }

  /** Saves a PNG of the window into e2e/artifacts/<nom>.png and returns its path. */
  async capture(nom: string): Promise<string> {
    const png = await this.commande<string>('GET', '/screenshot');
    mkdirSync(ARTEFACTS, { recursive: true });
    const chemin = join(ARTEFACTS, `${nom}.png`);
    writeFileSync(chemin, Buffer.from(png, 'base64'));
    return chemin;
  }

  /** Closes the window like its close button (the program exits), then stops the driver. */
  async fermer(): Promise<void> {
    try {
      await this.commande('DELETE', '/window');
    } catch {
      /* already closed */
    }
    try {
      await fetch(`${this.base}/session/${this.session}`, { method: 'DELETE', signal: AbortSignal.timeout(15000) });
    } catch {
      /* the driver may already have ended the session */
    }
    this.pilote.kill('SIGTERM');
    await new Promise<void>((ok) => {
      if (this.pilote.exitCode !== null) ok();
      else this.pilote.once('exit', () => ok());
      setTimeout(ok, 5000);
    });
  }

  /** What WebKitWebDriver printed (for failure messages). */
  journal(): string {
    return this.journalPilote.join('');
  }

  /** Removes this run's temporary folder (call after the last fermer()). */
  supprimer(): void {
    rmSync(this.dossier, { recursive: true, force: true });
  }
}
