// Launches each program, times the report the page sends to our local server once its first
// screen is painted ("mesure-demarrage" in its address), then sums the peak resident memory (VmHWM) of the program and every process it
// started (web, network processes). Runs alternate between the two programs; one warm-up each.
import { spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join, normalize } from 'node:path';
import { performance } from 'node:perf_hooks';
import { fileURLToPath } from 'node:url';

const RACINE = fileURLToPath(new URL('../..', import.meta.url));
const DIST = join(RACINE, 'page', 'dist');
const TALVOR = join(RACINE, 'build', 'host', 'talvor-velisa');
const MINIBROWSER = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const TOURS = Number(process.env.TOURS ?? 5);
const REPOS_MS = 2000; // after the first paint, before reading memory
let signalerRendu = null; // the run waiting for its page's report

const TYPES = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css', '.svg': 'image/svg+xml', '.png': 'image/png', '.ico': 'image/x-icon', '.json': 'application/json' };

// The built page for MiniBrowser, from memory like the program serves it (read once).
function serveur() {
  const fichiers = new Map();
  for (const nom of readdirSync(DIST, { recursive: true })) {
    const chemin = join(DIST, String(nom));
    try {
      fichiers.set('/' + String(nom).split('\\').join('/'), readFileSync(chemin));
    } catch {
      /* a folder */
    }
  }
  const s = createServer((req, res) => {
    if (req.url === '/premier-rendu') {
      res.writeHead(204, { 'access-control-allow-origin': '*' });
      res.end();
      signalerRendu?.();
      return;
    }
    let chemin = normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname));
    if (chemin === '/') chemin = '/index.html';
    const corps = fichiers.get(chemin) ?? fichiers.get('/index.html');
    res.writeHead(200, { 'content-type': TYPES[extname(chemin)] ?? (fichiers.has(chemin) ? 'application/octet-stream' : TYPES['.html']) });
    res.end(corps);
  });
  return new Promise((ok) => s.listen(0, '127.0.0.1', () => ok(s)));
}

function descendants(racine) {
  const parents = new Map();
  for (const nom of readdirSync('/proc')) {
    if (!/^\d+$/.test(nom)) continue;
    try {
      const stat = readFileSync(`/proc/${nom}/stat`, 'utf8');
      const apres = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parents.set(Number(nom), Number(apres[1]));
    } catch {
      /* ended meanwhile */
    }
  }
  const tous = [racine];
  for (let i = 0; i < tous.length; i++) for (const [pid, ppid] of parents) if (ppid === tous[i]) tous.push(pid);
  return tous;
}

function picMemoireKio(pid) {
  let total = 0;
  let pss = 0;
  const noms = [];
  for (const p of descendants(pid)) {
    try {
      const status = readFileSync(`/proc/${p}/status`, 'utf8');
      const hwm = Number(/VmHWM:\s+(\d+)/.exec(status)?.[1] ?? 0);
      total += hwm;
      // Proportional share now: shared libraries counted once across the processes.
      pss += Number(/^Pss:\s+(\d+)/m.exec(readFileSync(`/proc/${p}/smaps_rollup`, 'utf8'))?.[1] ?? 0);
      noms.push(/Name:\s+(\S+)/.exec(status)?.[1]);
    } catch {
      /* ended meanwhile */
    }
  }
  return { total, pss, noms };
}

function unTour(nom, commande, args, port) {
  const maison = mkdtempSync(join(tmpdir(), 'talvor-banc-'));
  mkdirSync(join(maison, 'local'));
  const env = {
    ...process.env,
    HOME: maison,
    LOCALAPPDATA: join(maison, 'local'),
    XDG_DATA_HOME: join(maison, 'data'),
    XDG_CACHE_HOME: join(maison, 'cache'),
    XDG_CONFIG_HOME: join(maison, 'config'),
    TALVOR_MESURE_DEMARRAGE: String(port),
  };
  return new Promise((ok, ko) => {
    const debut = performance.now();
    const enfant = spawn(commande, args, { env, stdio: ['ignore', 'ignore', 'ignore'] });
    let fini = false;
    const delai = setTimeout(() => terminer(new Error(`${nom} : pas de premier rendu en 60 s`)), 60000);
    function terminer(erreur, resultat) {
      if (fini) return;
      fini = true;
      clearTimeout(delai);
      signalerRendu = null;
      enfant.kill('SIGTERM');
      enfant.once('exit', () => {
        rmSync(maison, { recursive: true, force: true });
        erreur ? ko(erreur) : ok(resultat);
      });
    }
    signalerRendu = () => {
      if (fini) return;
      signalerRendu = null;
      const ms = performance.now() - debut;
      setTimeout(() => {
        const memoire = picMemoireKio(enfant.pid);
        terminer(null, { ms, kio: memoire.total, pssKio: memoire.pss, processus: memoire.noms.length });
      }, REPOS_MS);
    };
    enfant.once('exit', (code) => terminer(new Error(`${nom} s'est arrêté (code ${code}) avant son premier rendu`)));
  });
}

const mediane = (v) => {
  const t = [...v].sort((a, b) => a - b);
  return t.length % 2 ? t[(t.length - 1) / 2] : (t[t.length / 2 - 1] + t[t.length / 2]) / 2;
};

const http = await serveur();
const port = http.address().port;
const adresse = `http://127.0.0.1:${port}/index.html?mesure-demarrage=${port}`;
const programmes = [
  { nom: 'talvor-velisa', commande: TALVOR, args: [] },
  { nom: 'MiniBrowser', commande: MINIBROWSER, args: [adresse] },
];
const mesures = new Map(programmes.map((p) => [p.nom, []]));
try {
  for (const p of programmes) await unTour(p.nom, p.commande, p.args, port); // warm-up: disk cache, fontconfig
  for (let i = 0; i < TOURS; i++) {
    const ordre = i % 2 ? [...programmes].reverse() : programmes;
    for (const p of ordre) {
      const m = await unTour(p.nom, p.commande, p.args, port);
      mesures.get(p.nom).push(m);
      console.log(`tour ${i + 1} ${p.nom.padEnd(14)} premier rendu ${m.ms.toFixed(0).padStart(5)} ms   pic ${(m.kio / 1024).toFixed(1).padStart(6)} Mio, PSS ${(m.pssKio / 1024).toFixed(1).padStart(6)} Mio (${m.processus} processus)`);
    }
  }
} finally {
  http.close();
}

const resume = {};
for (const [nom, m] of mesures) resume[nom] = {
    ms: mediane(m.map((x) => x.ms)),
    mio: mediane(m.map((x) => x.kio)) / 1024,
    pssMio: mediane(m.map((x) => x.pssKio)) / 1024,
  };
const t = resume['talvor-velisa'];
const r = resume.MiniBrowser;
const lignes = [
  `Démarrage (médiane de ${TOURS} tours) : talvor-velisa ${t.ms.toFixed(0)} ms, MiniBrowser ${r.ms.toFixed(0)} ms, rapport ${(t.ms / r.ms).toFixed(2)}×`,
  `Mémoire de pointe, programme + processus WebKit (médiane) : talvor-velisa ${t.mio.toFixed(1)} Mio, MiniBrowser ${r.mio.toFixed(1)} Mio, rapport ${(t.mio / r.mio).toFixed(2)}×`,
  `Mémoire proportionnelle (PSS, bibliothèques partagées comptées une fois, ${REPOS_MS} ms après le premier rendu) : talvor-velisa ${t.pssMio.toFixed(1)} Mio, MiniBrowser ${r.pssMio.toFixed(1)} Mio, rapport ${(t.pssMio / r.pssMio).toFixed(2)}×`,
  `Objectif : au plus 1,1× pour chacun.`,
];
console.log(lignes.join('\n'));
mkdirSync(join(RACINE, 'bench', 'results'), { recursive: true });
writeFileSync(join(RACINE, 'bench', 'results', 'demarrage.json'), JSON.stringify({ tours: TOURS, resume, mesures: Object.fromEntries(mesures) }, null, 2));
