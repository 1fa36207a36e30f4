// Team sharing under load, at 10 000 and 50 000 records on the owner's page (BANC_EQUIPE_TAILLES sets
// the records per module, comma-separated), 5 phones signed in, one slowed 4×. Measures the relay
// cycle's main-thread time on the owner's page with deltas and with the whole snapshot, the time from
// a collaborator's accepted change to the owner's table (beside the floor of one loopback round trip
// and one bare IndexedDB write) and to the other phones' lists, the bytes an idle phone receives, and
// the sign-in time on the slowed phone.
import { mkdir, writeFile } from 'node:fs/promises';
import { cpus, loadavg } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { INTERVALLE_RELAIS_MS } from '../../page/team/relais/relais';
import { mesurerTaille, RALENTI, TELEPHONES, type MesuresTaille, type SerieChangements } from './scenario';
import { centile, resume, verdict } from './statistiques';

const TAILLES = (process.env.BANC_EQUIPE_TAILLES ?? '2000,10000').split(',').map(Number);
const OBJECTIF_CYCLE_MS = 100;
const OBJECTIF_PROPRIETAIRE_MS = 1000;
const OBJECTIF_TELEPHONE_MS = 1500;
const OBJECTIF_RALENTI_MS = 3000;
const OBJECTIF_REPOS_OCTETS = 5000;
const OBJECTIF_CONNEXION_MS = 5000;
const RESULTATS = fileURLToPath(new URL('../results', import.meta.url));

const p95 = (v: readonly number[]) => centile(v, 95);
const ko = (o: number) => `${(o / 1000).toFixed(1)} Ko`;

function lignesSerie(nom: string, s: SerieChangements): string[] {
  return [
    `  ${nom}`,
    `    fil principal du propriétaire par cycle avec changement   ${resume(s.cycleMs)}`,
    `      (temps CPU du fil, borne haute hors attente du processeur) ${resume(s.cycleCpuMs)}`,
    `    poussées ${s.poussees}, la plus grande ${(s.taillePoussee / 1e6).toFixed(2)} Mo de texte`,
    `    → table du propriétaire     ${resume(s.versProprietaire)}`,
    `    → liste d'un autre téléphone ${resume(s.versTelephones)}`,
    `    → téléphone ralenti ${RALENTI}×     ${resume(s.versRalenti)}`,
    ...(s.manquants > 0 ? [`    ${s.manquants} affichage(s) jamais vu(s) dans les 60 s d'attente`] : []),
  ];
}

function lignesTaille(m: MesuresTaille): string[] {
  const d = m.deltas;
  const plancher = p95(m.plancherMs);
  const repos = Math.max(...m.octetsReposParMinute);
  return [
    `== ${m.fiches} fiches chez le propriétaire`,
    `Connexion (bouton → bandeau) : téléphone ralenti ${RALENTI}× ${m.connexionsRalenties.map((v) => `${Math.round(v)} ms`).join(', ')}` +
      ` → ${verdict(Math.max(...m.connexionsRalenties) < OBJECTIF_CONNEXION_MS)} (< ${OBJECTIF_CONNEXION_MS} ms) ; autres ${resume(m.connexionsNormales)}`,
    `Au repos : fil principal du propriétaire par cycle ${resume(m.reposMs)}`,
    `  octets reçus par minute par téléphone : ${m.octetsReposParMinute.map(ko).join(', ')} → ${verdict(repos < OBJECTIF_REPOS_OCTETS)} (< ${ko(OBJECTIF_REPOS_OCTETS)})`,
    `Plancher d'un changement (un aller-retour HTTP en boucle locale + une écriture IndexedDB nue, dans la page du propriétaire) : ${resume(m.plancherMs)}`,
    `Changements (${d.versProprietaire.length + (d.manquants > 0 ? d.manquants : 0)} par série) :`,
    ...lignesSerie('avec les deltas (maintenant)', d),
    ...lignesSerie("avec l'instantané entier à chaque poussée (avant, même exécution)", m.entier),
    `  Objectifs (deltas) : cycle p95 ${Math.round(p95(d.cycleMs))} ms → ${verdict(p95(d.cycleMs) < OBJECTIF_CYCLE_MS)} (< ${OBJECTIF_CYCLE_MS} ms ; avant ${Math.round(p95(m.entier.cycleMs))} ms, rapport ${(p95(d.cycleMs) / p95(m.entier.cycleMs)).toFixed(3)})`,
    `    table du propriétaire p95 ${Math.round(p95(d.versProprietaire))} ms → ${verdict(p95(d.versProprietaire) < OBJECTIF_PROPRIETAIRE_MS)} (< ${OBJECTIF_PROPRIETAIRE_MS} ms) ; rapport au plancher p95 ${(p95(d.versProprietaire) / plancher).toFixed(1)}`,
    `    autre téléphone p95 ${Math.round(p95(d.versTelephones))} ms → ${verdict(p95(d.versTelephones) < OBJECTIF_TELEPHONE_MS)} (< ${OBJECTIF_TELEPHONE_MS} ms)`,
    `    téléphone ralenti p95 ${Math.round(p95(d.versRalenti))} ms → ${verdict(p95(d.versRalenti) < OBJECTIF_RALENTI_MS)} (< ${OBJECTIF_RALENTI_MS} ms)`,
  ];
}

/** The cost of one change at each size, side by side: it must not grow with the data. */
function lignesComparaison(ms: readonly MesuresTaille[]): string[] {
  if (ms.length < 2) return [];
  const col = (f: (m: MesuresTaille) => number) => ms.map((m) => `${Math.round(f(m))}`.padStart(10)).join('');
  return [
    `== Côte à côte (p95, ms)          ${ms.map((m) => `${m.fiches}`.padStart(10)).join('')}`,
    `  cycle du propriétaire (deltas)  ${col((m) => p95(m.deltas.cycleMs))}`,
    `  cycle du propriétaire (entier)  ${col((m) => p95(m.entier.cycleMs))}`,
    `  → table du propriétaire         ${col((m) => p95(m.deltas.versProprietaire))}`,
    `  → autre téléphone               ${col((m) => p95(m.deltas.versTelephones))}`,
    `  → téléphone ralenti             ${col((m) => p95(m.deltas.versRalenti))}`,
    `  octets au repos / min (max)     ${col((m) => Math.max(...m.octetsReposParMinute))}`,
    `  rapport du cycle, plus grande / plus petite taille : ${(p95(ms[ms.length - 1].deltas.cycleMs) / p95(ms[0].deltas.cycleMs)).toFixed(2)}`,
  ];
}

async function principal(): Promise<void> {
  const lignes: string[] = [];
  const dire = (...l: string[]) => {
    lignes.push(...l);
    l.forEach((x) => console.log(x));
  };
  dire(
    `Banc équipe — ${TELEPHONES} téléphones (dont 1 ralenti ${RALENTI}×), relais toutes les ${INTERVALLE_RELAIS_MS} ms et à chaque changement accepté, ${new Date().toISOString()}`,
    `Page du propriétaire : Chromium, son propre relais contre talvor-serveur-partage ; téléphones : Chromium 390×844 en HTTP simple.`,
    `Le transport des messages du pont par le banc (WebSocket) est compté à part : l'hôte de bureau a son propre canal.`,
    '',
  );
  const mesures: MesuresTaille[] = [];
  for (const parModule of TAILLES) {
    const m = await mesurerTaille(parModule);
    mesures.push(m);
    dire(...lignesTaille(m), '');
  }
  dire(...lignesComparaison(mesures), `Charge de la machine (moyenne 1 min à la fin) : ${loadavg()[0].toFixed(2)} sur ${cpus().length} cœurs`);
  await mkdir(RESULTATS, { recursive: true });
  await writeFile(join(RESULTATS, 'equipe.txt'), `${lignes.join('\n')}\n`);
}

principal().catch((e) => {
  console.error(e);
  process.exit(1);
});
