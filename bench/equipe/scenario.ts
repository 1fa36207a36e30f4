// One run of the team benchmark at one size: the owner's page and 5 phones (one slowed), sign-ins,
// an idle minute, then the same series of changes twice — first with the relay's deltas, then with
// every delta refused by the bench's bridge so the relay pushes the whole snapshot each time (the
// path it took before deltas existed), each beside the floor of what any change must cost.
import { lancerReseauLocal } from '../../e2e/harness/reseauLocal';
import { connecter, deconnecter, envoyerReunion, lancerNavigateurTelephones, octetsRecus, ouvrirTelephone, suivreListe, type Telephone } from './collaborateurs';
import { codeChangement, lireVus, remettreVus } from './observateur';
import { lancerProprietaire, mesurerPlancher, type CompteBanc, type Cycle } from './proprietaire';

export const TELEPHONES = 5;
export const RALENTI = 4;
const CONNEXIONS_RALENTIES = 3;
const CHANGEMENTS = Number(process.env.BANC_EQUIPE_CHANGEMENTS ?? 40);
/** Not a multiple of the relay period: the changes fall at every moment of a cycle. */
const ECART_CHANGEMENTS_MS = 1500;
const REPOS_MS = Number(process.env.BANC_EQUIPE_REPOS_MS ?? 60_000);

const pause = (ms: number) => new Promise((ok) => setTimeout(ok, Math.max(0, ms)));

export const comptes: CompteBanc[] = Array.from({ length: TELEPHONES }, (_, i) => ({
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
const tempsPage = (p: Periode) => p.murMs - p.envoiMs;

export interface SerieChangements {
  /** Page main-thread time per cycle that carried a change (bench transport out), and its CPU time. */
  cycleMs: number[];
  cycleCpuMs: number[];
  /** Largest text pushed to the server in one cycle (characters). */
  taillePoussee: number;
  poussees: number;
  versProprietaire: number[];
  versTelephones: number[];
  versRalenti: number[];
  manquants: number;
}

export interface MesuresTaille {
  fiches: number;
  connexionsRalenties: number[];
  connexionsNormales: number[];
  /** Page time per idle cycle. */
  reposMs: number[];
  /** Bytes each phone received per minute while nothing changed. */
  octetsReposParMinute: number[];
  plancherMs: number[];
  deltas: SerieChangements;
  entier: SerieChangements;
}

async function attendreVus(pages: { lire(): Promise<Record<string, number>>; attendus: string[] }[], delaiMs: number): Promise<void> {
  const fin = Date.now() + delaiMs;
  while (Date.now() < fin) {
    const vus = await Promise.all(pages.map((p) => p.lire()));
    if (pages.every((p, i) => p.attendus.every((c) => c in vus[i]))) return;
    await pause(250);
  }
}

async function serie(proprietaire: Awaited<ReturnType<typeof lancerProprietaire>>, telephones: Telephone[], premier: number): Promise<SerieChangements> {
  await Promise.all([proprietaire.page, ...telephones.map((t) => t.page)].map(remettreVus));
  const acceptes = new Map<string, { quand: number; expediteur: number }>();
  const debut = Date.now();
  for (let n = 0; n < CHANGEMENTS; n++) {
    const expediteur = n % TELEPHONES;
    const code = codeChangement(premier + n);
    acceptes.set(code, { quand: await envoyerReunion(telephones[expediteur], code), expediteur });
    await pause(debut + (n + 1) * ECART_CHANGEMENTS_MS - Date.now());
  }
  const codes = [...acceptes.keys()];
  await attendreVus(
    [
      { lire: () => lireVus(proprietaire.page), attendus: codes },
      ...telephones.map((t, j) => ({ lire: () => lireVus(t.page), attendus: codes.filter((c) => acceptes.get(c)?.expediteur !== j) })),
    ],
    60_000,
  );
  const fin = Date.now();
  const vusProprietaire = await lireVus(proprietaire.page);
  const vusTelephones = await Promise.all(telephones.map((t) => lireVus(t.page)));
  const r: SerieChangements = { cycleMs: [], cycleCpuMs: [], taillePoussee: 0, poussees: 0, versProprietaire: [], versTelephones: [], versRalenti: [], manquants: 0 };
  for (const [code, a] of acceptes) {
    if (code in vusProprietaire) r.versProprietaire.push(vusProprietaire[code] - a.quand);
    else r.manquants++;
    telephones.forEach((t, j) => {
      if (j === a.expediteur) return;
      if (!(code in vusTelephones[j])) return void r.manquants++;
      (t.ralenti > 1 ? r.versRalenti : r.versTelephones).push(vusTelephones[j][code] - a.quand);
    });
  }
  const charge = periodes(proprietaire.cycles, debut, fin).filter((p) => p.mutations > 0);
  r.cycleMs = charge.map(tempsPage);
  r.cycleCpuMs = charge.map((p) => p.cpuMs);
  const pousses = proprietaire.cycles.filter((c) => c.pousse && c.debut >= debut && c.debut < fin);
  r.poussees = pousses.length;
  r.taillePoussee = Math.max(0, ...pousses.map((c) => c.taillePoussee));
  return r;
}

export async function mesurerTaille(parModule: number): Promise<MesuresTaille> {
  const reseau = await lancerReseauLocal();
  const proprietaire = await lancerProprietaire(parModule, comptes);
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
    // Every phone has read the whole snapshot once: what follows is the steady state.
    await pause(8000);

    // ---- an idle while: the relay cycles with nothing to carry, the phones keep reading ----
    const avant = await Promise.all(telephones.map(octetsRecus));
    const debutRepos = Date.now();
    await pause(REPOS_MS);
    const finRepos = Date.now();
    const apres = await Promise.all(telephones.map(octetsRecus));
    const minutes = (finRepos - debutRepos) / 60_000;
    const octetsReposParMinute = apres.map((o, i) => (o - avant[i]) / minutes);
    const reposMs = periodes(proprietaire.cycles, debutRepos, finRepos).map(tempsPage);

    const plancherMs = await mesurerPlancher(proprietaire.page, 40);
    const deltas = await serie(proprietaire, telephones, 1);
    proprietaire.refuserDeltas(true);
    const entier = await serie(proprietaire, telephones, 1 + CHANGEMENTS);
    proprietaire.refuserDeltas(false);
    return { fiches: parModule * 5, connexionsRalenties, connexionsNormales, reposMs, octetsReposParMinute, plancherMs, deltas, entier };
  } finally {
    await navigateur.close();
    await proprietaire.fermer();
    await reseau.fermer();
  }
}
