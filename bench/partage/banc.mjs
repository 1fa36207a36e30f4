// Drives the sharing-server benchmark: starts the headless tool with a 5 000-record snapshot and an
// nginx instance serving the same answers as static files, runs wrk against both, then measures
// accepted changes per second while an owner drain runs every second. Loopback only.
import { spawn } from 'node:child_process';
import { chmodSync, mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import readline from 'node:readline';

const outilChemin = process.argv[2];
const DUREE = Number(process.env.BANC_DUREE ?? 8); // seconds per wrk run
const CONNEXIONS = Number(process.env.BANC_CONNEXIONS ?? 16);
const TABLES = ['reunions_priere', 'sujets_intercession', 'membres_groupe', 'enseignements_bibliques', 'caisse_velisa'];
const OBJECTIFS = { info: 0.5, snapshot: 0.8, mutations: 2000 };

function portLibre() {
  return new Promise((resolve, reject) => {
    const s = net.createServer();
    s.on('error', reject);
    s.listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
  });
}

function dossierTemporaire(nom) {
  const d = mkdtempSync(path.join(os.tmpdir(), nom));
  chmodSync(d, 0o755); // nginx workers read it as an unprivileged user
  return d;
}

// The tool speaks one JSON line per command; answers come back in order.
class Outil {
  constructor(chemin, localAppData) {
    this.proc = spawn(chemin, [], { stdio: ['pipe', 'pipe', 'inherit'], env: { ...process.env, LOCALAPPDATA: localAppData } });
    this.attente = [];
    readline.createInterface({ input: this.proc.stdout }).on('line', (ligne) => {
      let j;
      try {
        j = JSON.parse(ligne);
      } catch {
        return;
      }
      if (!('resultat' in j) && !('erreur' in j)) return;
      this.attente.shift()?.(j);
    });
  }
  commande(commande, args = {}) {
    return new Promise((resolve, reject) => {
      this.attente.push((j) => {
        if ('erreur' in j) return reject(new Error(`${commande} : ${j.erreur}`));
        const r = j.resultat;
        if (typeof r === 'string') {
          try {
            return resolve(JSON.parse(r));
          } catch {
            /* plain text */
          }
        }
        resolve(r);
      });
      this.proc.stdin.write(JSON.stringify({ commande, arguments: args }) + '\n');
    });
  }
  fermer() {
    this.proc.stdin.end();
    return new Promise((resolve) => {
      const t = setTimeout(() => this.proc.kill('SIGKILL'), 5000);
      this.proc.on('exit', () => {
        clearTimeout(t);
        resolve();
      });
    });
  }
}

function enregistrement(table, i) {
  const date = `${String((i % 28) + 1).padStart(2, '0')}/${String((i % 12) + 1).padStart(2, '0')}/2026`;
  const base = {
    id: `${table}-${i}`,
    op_uuid: `op-${table}-${i}`,
    version_enregistrement: 1 + (i % 4),
    cree_le: '2026-01-04T08:00:00.000Z',
    modifie_le: '2026-02-11T17:45:12.345Z',
    est_exemple: false,
    est_formation: false,
    observations: `Note ${i} : rencontre tenue à la paroisse Saint-Michel, prière pour les familles du quartier.`,
  };
  const champs = {
    reunions_priere: { code_reunion: `REU-${i}`, date_reunion: date, type_rencontre: 'Prière hebdomadaire', conducteur_louange: 'Frère Kouamé', theme_rencontre: 'Psaume 23', participants_presents: 20 + (i % 30), montant_verse: 15000 + i, statut: 'Tenue' },
    sujets_intercession: { code_sujet: `SUJ-${i}`, date_depot: date, demandeur_nom: 'Famille Traoré', categorie_priere: 'Paix foyer', sentinelle_assignee: 'Équipe B', jours_jeune: i % 7, statut: 'En intercession' },
    membres_groupe: { code_membre: `MEM-${i}`, date_adhesion: date, nom_complet: `Membre ${i}`, telephone: '+225 07 12 34 56 78', commission_service: 'Chorale & Louange', montant_attendu: 12000, montant_verse: 6000 + (i % 6000), statut: 'Actif' },
    enseignements_bibliques: { code_enseignement: `ENS-${i}`, date_enseignement: date, orateur_biblique: 'Pasteur Yao', intitule_theme: 'La foi qui agit', reference_biblique: 'Jacques 2:14-26', duree_minutes: 45, statut: 'Dispensé' },
    caisse_velisa: { numero_piece: `CAI-${i}`, date_mouvement: date, type_mouvement: 'Entrée (Offrande / Don)', categorie_caisse: 'Offrande réunion', beneficiaire_donateur: 'Collecte du dimanche', montant_mvt: 25000 + i, mode_paiement: 'Mobile Money', statut: 'Validée' },
  };
  return { ...base, ...champs[table] };
}

function instantane() {
  const tables = {};
  for (const t of TABLES) tables[t] = Array.from({ length: 1000 }, (_, i) => enregistrement(t, i));
  return {
    app_nom: 'TALVOR Velisa Pro',
    app_version: '2.1.0',
    identifiant_paquet: 'com.talvor.velisa',
    structure: { nomOrganisme: 'Groupe de prière Béthel', devise: 'FCFA' },
    comptes: [
      { id: 'c-marie', identifiant: 'marie', nom_complet: 'Marie Koffi', role: 'gestionnaire', actif: true, premier_acces: false, sel_hex: 'ab'.repeat(16), pin_hash_hex: 'cd'.repeat(32), mot_de_passe_hash_hex: 'ef'.repeat(32) },
    ],
    invitations: [],
    tables,
    tombstones: [],
  };
}

function enMs(valeur, unite) {
  return Number(valeur) * ({ us: 0.001, ms: 1, s: 1000, m: 60000 }[unite] ?? NaN);
}

// Asynchronous, so that the owner's drain keeps running during a run.
async function lancerWrk(url, extra = [], argsScript = []) {
  const args = ['-t2', `-c${CONNEXIONS}`, `-d${DUREE}s`, '--latency', '-H', 'Connection: close', ...extra, url];
  if (argsScript.length > 0) args.push('--', ...argsScript);
  const r = await new Promise((resolve) => {
    const p = spawn('wrk', args, { stdio: ['ignore', 'pipe', 'pipe'] });
    let stdout = '';
    let stderr = '';
    p.stdout.on('data', (d) => (stdout += d));
    p.stderr.on('data', (d) => (stderr += d));
    p.on('close', () => resolve({ stdout, stderr }));
  });
  const sortie = r.stdout;
  const rps = Number(/Requests\/sec:\s+([\d.]+)/.exec(sortie)?.[1] ?? NaN);
  const p99 = /^\s*99%\s+([\d.]+)(us|ms|s|m)\s*$/m.exec(sortie);
  const total = /(\d+) requests in ([\d.]+)(us|ms|s|m)/.exec(sortie);
  const non2xx = Number(/Non-2xx or 3xx responses:\s+(\d+)/.exec(sortie)?.[1] ?? 0);
  const erreurs = /Socket errors:.*/.exec(sortie)?.[0] ?? '';
  const acceptes = /ACCEPTES (\d+) AUTRES (\d+)/.exec(sortie);
  return {
    rps,
    p99ms: p99 ? enMs(p99[1], p99[2]) : NaN,
    requetes: total ? Number(total[1]) : 0,
    dureeS: total ? enMs(total[2], total[3]) / 1000 : DUREE,
    non2xx,
    erreurs,
    acceptes: acceptes ? Number(acceptes[1]) : undefined,
    autres: acceptes ? Number(acceptes[2]) : undefined,
    brut: sortie + r.stderr,
  };
}

async function attendreReponse(url) {
  for (let i = 0; i < 100; i++) {
    try {
      const r = await fetch(url);
      if (r.ok) return;
    } catch {
      /* not up yet */
    }
    await new Promise((r) => setTimeout(r, 50));
  }
  throw new Error(`${url} ne répond pas`);
}

function demarrerNginx(prefixe, port) {
  const www = path.join(prefixe, 'www');
  const conf = `
worker_processes 2;
daemon off;
pid ${prefixe}/nginx.pid;
error_log ${prefixe}/error.log warn;
${process.getuid?.() === 0 ? 'user nobody nogroup;' : ''}
events { worker_connections 1024; }
http {
  access_log off;
  sendfile on;
  default_type "application/json; charset=utf-8";
  client_body_temp_path ${prefixe}/tmp/body;
  proxy_temp_path ${prefixe}/tmp/proxy;
  fastcgi_temp_path ${prefixe}/tmp/fastcgi;
  uwsgi_temp_path ${prefixe}/tmp/uwsgi;
  scgi_temp_path ${prefixe}/tmp/scgi;
  server {
    listen 127.0.0.1:${port};
    root ${www};
    add_header Cache-Control no-store;
  }
}
`;
  mkdirSync(path.join(prefixe, 'tmp'), { recursive: true });
  writeFileSync(path.join(prefixe, 'nginx.conf'), conf);
  return spawn('nginx', ['-p', prefixe, '-c', path.join(prefixe, 'nginx.conf'), '-e', path.join(prefixe, 'error.log')], {
    stdio: ['ignore', 'inherit', 'inherit'],
  });
}

function ligne(cols, largeurs) {
  return cols.map((c, i) => String(c).padEnd(largeurs[i])).join('  ');
}

async function principal() {
  const maison = dossierTemporaire('talvor-banc-');
  const prefixe = dossierTemporaire('talvor-nginx-');
  const outil = new Outil(outilChemin, maison);
  let nginx;
  try {
    const statut = await outil.commande('demarrer_serveur_wifi', { port: await portLibre(), snapshotJson: JSON.stringify(instantane()) });
    const base = `http://127.0.0.1:${statut.port}`;
    await attendreReponse(`${base}/api/wifi/info`);
    const login = await (
      await fetch(`${base}/api/wifi/login`, {
        method: 'POST',
        body: JSON.stringify({ identifiant: 'marie', pin_hash_hex: 'cd'.repeat(32), mot_de_passe_hash_hex: 'ef'.repeat(32), device_label: 'banc' }),
      })
    ).json();
    if (!login.token) throw new Error(`connexion refusée : ${JSON.stringify(login)}`);
    const jeton = login.token;
    const porteur = ['-H', `Authorization: Bearer ${jeton}`];

    // nginx serves the very bytes the server answers.
    const www = path.join(prefixe, 'www', 'api', 'wifi');
    mkdirSync(www, { recursive: true });
    const info = Buffer.from(await (await fetch(`${base}/api/wifi/info`)).arrayBuffer());
    const snap = Buffer.from(await (await fetch(`${base}/api/wifi/snapshot`, { headers: { Authorization: `Bearer ${jeton}` } })).arrayBuffer());
    writeFileSync(path.join(www, 'info'), info);
    writeFileSync(path.join(www, 'snapshot'), snap);
    for (const d of [path.join(prefixe, 'www'), path.join(prefixe, 'www', 'api'), www]) chmodSync(d, 0o755);
    const portNginx = await portLibre();
    nginx = demarrerNginx(prefixe, portNginx);
    const refNginx = `http://127.0.0.1:${portNginx}`;
    await attendreReponse(`${refNginx}/api/wifi/info`);

    const mesures = {};
    for (const [nom, chemin] of [['info', '/api/wifi/info'], ['snapshot', '/api/wifi/snapshot']]) {
      mesures[nom] = {
        serveur: await lancerWrk(base + chemin, nom === 'snapshot' ? porteur : []),
        nginx: await lancerWrk(refNginx + chemin),
      };
    }

    // Changes: the owner drains every second, as its relay would.
    let tirees = 0;
    const tirer = async () => {
      const t = await outil.commande('tirer_mutations_wifi');
      tirees += t.mutations.length;
    };
    let enCours = Promise.resolve();
    const minuterie = setInterval(() => {
      enCours = enCours.then(tirer);
    }, 1000);
    const muter = await lancerWrk(`${base}/api/wifi/mutate`, ['-s', 'bench/partage/mutations.lua'], [jeton]);
    clearInterval(minuterie);
    await enCours;
    await tirer();
    mesures.mutations = { serveur: muter };
    return { statut, mesures, tirees, tailles: { info: info.length, snapshot: snap.length } };
  } finally {
    nginx?.kill('SIGQUIT');
    await outil.fermer();
    rmSync(maison, { recursive: true, force: true });
    setTimeout(() => rmSync(prefixe, { recursive: true, force: true }), 500);
  }
}

const r = await principal();
const { info, snapshot, mutations } = r.mesures;
const ratio = (a, b) => a / b;
const debitAcceptes = (mutations.serveur.acceptes ?? 0) / mutations.serveur.dureeS;
const rapports = [
  ['GET /api/wifi/info', info, OBJECTIFS.info],
  [`GET /api/wifi/snapshot (${(r.tailles.snapshot / 1e6).toFixed(2)} Mo)`, snapshot, OBJECTIFS.snapshot],
];
const largeurs = [34, 14, 12, 14, 12, 8, 10];
const lignes = [
  `Serveur de partage contre nginx — wrk -t2 -c${CONNEXIONS} -d${DUREE}s, "Connection: close", 127.0.0.1`,
  ligne(['mesure', 'serveur req/s', 'p99 ms', 'nginx req/s', 'nginx p99', 'ratio', 'objectif'], largeurs),
];
for (const [nom, m, objectif] of rapports) {
  const q = ratio(m.serveur.rps, m.nginx.rps);
  lignes.push(
    ligne(
      [nom, m.serveur.rps.toFixed(0), m.serveur.p99ms.toFixed(2), m.nginx.rps.toFixed(0), m.nginx.p99ms.toFixed(2), q.toFixed(2) + '×', `≥ ${objectif}× ${q >= objectif ? 'atteint' : 'MANQUÉ'}`],
      largeurs,
    ),
  );
}
lignes.push(
  ligne(
    ['POST /api/wifi/mutate (acceptées/s)', debitAcceptes.toFixed(0), mutations.serveur.p99ms.toFixed(2), '—', '—', '—', `≥ ${OBJECTIFS.mutations}/s ${debitAcceptes >= OBJECTIFS.mutations ? 'atteint' : 'MANQUÉ'}`],
    largeurs,
  ),
);
lignes.push(
  `mutations : ${mutations.serveur.acceptes ?? 0} acceptées, ${mutations.serveur.autres ?? 0} autres réponses, ${r.tirees} rendues au propriétaire; ` +
    `réponses non 2xx : info ${info.serveur.non2xx}, snapshot ${snapshot.serveur.non2xx}`,
);
for (const [nom, m] of [['info', info.serveur], ['snapshot', snapshot.serveur], ['mutate', mutations.serveur]]) {
  if (m.erreurs) lignes.push(`${nom} : ${m.erreurs}`);
}
const texte = lignes.join('\n');
console.log(texte);
mkdirSync('bench/results', { recursive: true });
writeFileSync('bench/results/partage.txt', texte + '\n');
const sansBrut = JSON.parse(JSON.stringify(r.mesures, (k, v) => (k === 'brut' ? undefined : v)));
writeFileSync(
  'bench/results/partage.json',
  JSON.stringify({ date: new Date().toISOString(), duree_s: DUREE, connexions: CONNEXIONS, tailles: r.tailles, mesures: sansBrut, acceptees_par_s: debitAcceptes, tirees: r.tirees }, null, 2) + '\n',
);
