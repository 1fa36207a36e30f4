// Team sharing under load: 10 000 records on the owner's page, 5 phones signed in, one slowed 4×.
// Measures the relay cycle's main-thread time on the owner's page, the time from a collaborator's
// accepted change to the owner's table and to the other phones' lists, and the sign-in time with
// the script PBKDF2 on the slowed phone.
import { mkdir, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { lancerReseauLocal } from '../../e2e/harness/reseauLocal';
import { INTERVALLE_RELAIS_MS } from '../../page/team/relais/relais';
import { connecter, deconnecter, envoyerReunion, lancerNavigateurTelephones, ouvrirTelephone, suivreListe, type Telephone } from './collaborateurs';
import { codeChangement, lireVus } from './observateur';
import { lancerProprietaire, type CompteBanc, type Cycle } from './proprietaire';
import { centile, resume, verdict } from './statistiques';

const PAR_MODULE = 2000;
const TELEPHONES = 5;
const RALENTI = 4;
const CONNEXIONS_RALENTIES = 3;
const CHANGEMENTS = Number(process.env.BANC_EQUIPE_CHANGEMENTS ?? 40);
/** Not a multiple of the relay period: the changes fall at every moment of a cycle. */
const ECART_CHANGEMENTS_MS = 1500;
const REPOS_MS = 12_000;
const OBJECTIF_CYCLE_MS = 300;
const OBJECTIF_LATENCE_MS = 2 * INTERVALLE_RELAIS_MS;
const OBJECTIF_CONNEXION_MS = 5000;
const RESULTATS = fileURLToPath(new URL('../results', import.meta.url));

const pause = (ms: number) => new Promise((ok) => setTimeout(ok, Math.max(0, ms)));

const comptes: CompteBanc[] = Array.from({ length: TELEPHONES }, (_, i) => ({
  identifiant: `tel${i + 1}`,
  nom: `Téléphone ${i + 1}`,
  pin: `24680${i + 1}`,
  motDePasse: `Banc*2026-${i + 1}`,
}));

interface Periode {
  /** Main-thread task time between one drain and the next, wall clock. */
  murMs: number;
  /** The same on the thread's CPU clock. */
  cpuMs: number;
  /** Of which the bench's own transport of the bridge messages (WebSocket send). */
  envoiMs: number;
  mutations: number;
  pousse: boolean;
}

/** One period per cycle that started in [debut, fin): from its drain to the next. */
function periodes(cycles: readonly Cycle[], debut: number, fin: number): Periode[] {
  const r: Periode[] = [];
  for (let i = 0; i + 1 < cycles.length; i++) {
    const [a, b] = [cycles[i], cycles[i + 1]];
    if (a.debut < debut || a.debut >= fin) continue;
    r.push({ murMs: b.tacheMs - a.tacheMs, cpuMs: b.tacheCpuMs - a.tacheCpuMs, envoiMs: b.envoiMs - a.envoiMs, mutations: a.mutations, pousse: a.pousse });
  }
  return r;
}

/** The page's own time: the bench's transport taken out. */
const page = (p: Periode) => p.murMs - p.envoiMs;

async function attendreVus(pages: { lire(): Promise<Record<string, number>>; attendus: string[] }[], delaiMs: number): Promise<void> {
  const fin = Date.now() + delaiMs;
  while (Date.now() < fin) {
    const vus = await Promise.all(pages.map((p) => p.lire()));
    if (pages.every((p, i) => p.attendus.every((c) => c in vus[i]))) return;
    await pause(250);
  }
}

async function principal(): Promise<void> {
  const lignes: string[] = [];
  const dire = (l: string) => {
    lignes.push(l);
    console.log(l);
  };
  const reseau = await lancerReseauLocal();
  const proprietaire = await lancerProprietaire(PAR_MODULE, comptes);
  const navigateur = await lancerNavigateurTelephones(reseau.proxy);
  try {
    // ---- sign-ins: the slowed phone several times, the others once ----
    const telephones: Telephone[] = [];
    const connexionsRalenties: number[] = [];
    const connexionsNormales: number[] = [];
    for (let i = 0; i < TELEPHONES; i++) {
      const ralenti = i === TELEPHONES - 1 ? RALENTI : 1;
      const t = await ouvrirTelephone(navigateur, proprietaire.port, comptes[i], ralenti);
      telephones.push(t);
      if (ralenti > 1) {
        for (let k = 0; k < CONNEXIONS_RALENTIES; k++) {
          if (k > 0) await deconnecter(t);
          connexionsRalenties.push(await connecter(t));
        }
      } else connexionsNormales.push(await connecter(t));
    }
    for (const t of telephones) await suivreListe(t);

    // ---- a quiet while: the relay cycles with nothing to carry ----
    const debutRepos = Date.now();
    await pause(REPOS_MS);
    const finRepos = Date.now();

    // ---- changes, from every phone in turn ----
    const acceptes = new Map<string, { quand: number; expediteur: number }>();
    const debutChangements = Date.now();
    for (let n = 1; n <= CHANGEMENTS; n++) {
      const expediteur = (n - 1) % TELEPHONES;
      const code = codeChangement(n);
      acceptes.set(code, { quand: await envoyerReunion(telephones[expediteur], code), expediteur });
      await pause(debutChangements + n * ECART_CHANGEMENTS_MS - Date.now());
    }
    const codes = [...acceptes.keys()];
    await attendreVus(
      [
        { lire: () => lireVus(proprietaire.page), attendus: codes },
        ...telephones.map((t, j) => ({ lire: () => lireVus(t.page), attendus: codes.filter((c) => acceptes.get(c)?.expediteur !== j) })),
      ],
      30_000,
    );
    const finChangements = Date.now();

    // ---- figures ----
    const vusProprietaire = await lireVus(proprietaire.page);
    const vusTelephones = await Promise.all(telephones.map((t) => lireVus(t.page)));
    const versProprietaire: number[] = [];
    const versTelephones: number[] = [];
    const versRalenti: number[] = [];
    let manquants = 0;
    for (const [code, a] of acceptes) {
      if (code in vusProprietaire) versProprietaire.push(vusProprietaire[code] - a.quand);
      else manquants++;
      telephones.forEach((t, j) => {
        if (j === a.expediteur) return;
        if (!(code in vusTelephones[j])) return void manquants++;
        (t.ralenti > 1 ? versRalenti : versTelephones).push(vusTelephones[j][code] - a.quand);
      });
    }
    const repos = periodes(proprietaire.cycles, debutRepos, finRepos);
    const charge = periodes(proprietaire.cycles, debutChangements, finChangements);
    const avecChangements = charge.filter((p) => p.mutations > 0);
    const toutes = [...repos, ...charge];
    const taille = Math.max(...proprietaire.cycles.map((c) => c.taillePoussee));

    dire(`Banc équipe — ${PAR_MODULE * 5} fiches chez le propriétaire, ${TELEPHONES} téléphones (dont 1 ralenti ${RALENTI}×), ${CHANGEMENTS} changements, relais toutes les ${INTERVALLE_RELAIS_MS} ms`);
    dire(`Page du propriétaire : Chromium, son propre relais contre talvor-serveur-partage ; téléphones : Chromium 390×844 en HTTP simple (PBKDF2 et UUID en script).`);
    dire('');
    dire(`Cycle de relais, temps du fil principal de la page du propriétaire (tâches d'une vidange à la suivante, rendu de la liste compris) — objectif < ${OBJECTIF_CYCLE_MS} ms par cycle.`);
    dire(`Le transport des messages du pont par le banc (WebSocket) est compté à part : l'hôte de bureau a son propre canal.`);
    dire(`  au repos, page                        ${resume(repos.map(page))}`);
    dire(`  avec changements, page                ${resume(avecChangements.map(page))}`);
    dire(`  avec changements, transport du banc   ${resume(avecChangements.map((p) => p.envoiMs))}`);
    dire(`  avec changements, page + transport en temps CPU du fil (borne haute, hors attente du processeur) ${resume(avecChangements.map((p) => p.cpuMs))}`);
    const pousses = proprietaire.cycles.filter((c) => c.pousse && c.debut >= debutChangements && c.debut < finChangements);
    dire(`  durée d'un cycle qui pousse : vidange par l'outil ${resume(pousses.map((c) => c.vidangeOutilMs))}`);
    dire(`                                écriture et construction par la page ${resume(pousses.map((c) => c.entreDeuxMs))}`);
    dire(`                                poussée par l'outil ${resume(pousses.map((c) => c.pousseeOutilMs))}`);
    const ecarts = proprietaire.cycles.slice(1).map((c, i) => c.debut - proprietaire.cycles[i].debut).filter((_, i) => proprietaire.cycles[i].debut >= debutChangements && proprietaire.cycles[i].debut < finChangements);
    dire(`  écart entre deux vidanges en charge   ${resume(ecarts)}`);
    dire(`  → ${verdict(Math.max(...toutes.map(page)) < OBJECTIF_CYCLE_MS)} (max de la page, horloge murale)`);
    dire(
      `  Instantané poussé : ${repos.filter((p) => p.pousse).length} fois sur ${repos.length} cycles au repos, ` +
        `${charge.filter((p) => p.pousse).length} sur ${charge.length} en charge (un instantané inchangé n'est pas repoussé) ; ` +
        `taille ${(taille / 1e6).toFixed(1)} Mo.`,
    );
    dire('');
    dire(`Changement accepté → visible (objectif p95 < ${OBJECTIF_LATENCE_MS} ms, deux périodes de relais) :`);
    dire(`  table du propriétaire           ${resume(versProprietaire)} → ${verdict(centile(versProprietaire, 95) < OBJECTIF_LATENCE_MS)}`);
    dire(`  liste d'un autre téléphone      ${resume(versTelephones)} → ${verdict(centile(versTelephones, 95) < OBJECTIF_LATENCE_MS)}`);
    dire(`  liste du téléphone ralenti ${RALENTI}×   ${resume(versRalenti)} → ${verdict(centile(versRalenti, 95) < OBJECTIF_LATENCE_MS)}`);
    if (manquants > 0) dire(`  ${manquants} affichage(s) jamais vu(s) dans les 30 s d'attente`);
    dire('');
    dire(`Connexion d'un collaborateur (bouton → bandeau ; sel, 2 PBKDF2 de 600 000 itérations en script, connexion) :`);
    dire(`  téléphone ralenti ${RALENTI}×   ${connexionsRalenties.map((v) => `${Math.round(v)} ms`).join(', ')} → ${verdict(Math.max(...connexionsRalenties) < OBJECTIF_CONNEXION_MS)} (< ${OBJECTIF_CONNEXION_MS} ms)`);
    dire(`  téléphones non ralentis ${resume(connexionsNormales)}`);

    await mkdir(RESULTATS, { recursive: true });
    await writeFile(join(RESULTATS, 'equipe.txt'), `${new Date().toISOString()}\n${lignes.join('\n')}\n`);
  } finally {
    await navigateur.close();
    await proprietaire.fermer();
    await reseau.fermer();
  }
}

principal().catch((e) => {
  console.error(e);
  process.exit(1);
});
