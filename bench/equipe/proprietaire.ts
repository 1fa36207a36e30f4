// The owner's page for the team benchmark: the built page in Chromium with a desktop-host bridge
// whose sharing commands go to the real headless sharing tool, so the page's own relay runs its
// 2-second cycle against the real server. Every drain is timed on the page's main thread (the
// renderer's cumulative task time, read through the DevTools protocol when the drain is asked for).
import { pbkdf2Sync, randomBytes } from 'node:crypto';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium, type Browser, type CDPSession, type Page } from 'playwright-core';
import { CHROMIUM, servirPage, type Serveur } from '../../e2e/harness/chromium';
import { lancerOutilPartage, type OutilPartage } from '../../e2e/harness/serveurPartage';
import { deverrouiller, premierDemarrage } from '../../e2e/chromium/outilsShell';
import { remplirModules } from '../outils/remplissage';
import { installerObservateur } from './observateur';
import { lancerPontWebSocket, scriptPontPage } from './pontWebSocket';

const COMMANDES_PARTAGE = new Set(['demarrer_serveur_wifi', 'arreter_serveur_wifi', 'etat_serveur_wifi', 'maj_snapshot_wifi', 'appliquer_delta_wifi', 'tirer_mutations_wifi', 'revoquer_session_wifi']);

export interface CompteBanc {
  identifiant: string;
  nom: string;
  pin: string;
  motDePasse: string;
}

/** One relay cycle as the bridge saw it. */
export interface Cycle {
  /** When the page asked for the drain (ms since 1970). */
  debut: number;
  /** The renderer main thread's cumulative task time at that moment (ms), on the wall clock… */
  tacheMs: number;
  /** …and on the thread's CPU clock. */
  tacheCpuMs: number;
  /** Cumulative time the page spent handing messages to the bench's WebSocket (ms). */
  envoiMs: number;
  /** Changes the drain handed over. */
  mutations: number;
  /** Whether the cycle pushed a snapshot. */
  pousse: boolean;
  /** Size of the pushed snapshot text (characters). */
  taillePoussee: number;
  /** The sharing tool's time to answer the drain, and the push (ms). */
  vidangeOutilMs: number;
  pousseeOutilMs: number;
  /** From the drain's answer to the push's arrival: the page's writing and building (ms). */
  entreDeuxMs: number;
}

export interface Proprietaire {
  page: Page;
  /** DevTools session of the owner's page. */
  cdp: CDPSession;
  port: number;
  cycles: Cycle[];
  /** While on, the bench's bridge answers every delta as the server does when it needs the whole
   *  snapshot: the relay then pushes whole each time, as it did before deltas existed. */
  refuserDeltas(oui: boolean): void;
  fermer(): Promise<void>;
}

/**
 * The least any change can cost to reach the owner's table: one HTTP round trip on the loopback
 * (the page's own server, nothing cached) and one write to a bare IndexedDB database, in the owner's
 * page, `n` times.
 */
export async function mesurerPlancher(page: Page, n: number): Promise<number[]> {
  return page.evaluate(async (n) => {
    const base = await new Promise<IDBDatabase>((ok, ko) => {
      const r = indexedDB.open('banc-plancher', 1);
      r.onupgradeneeded = () => r.result.createObjectStore('fiches', { keyPath: 'id' });
      r.onsuccess = () => ok(r.result);
      r.onerror = () => ko(r.error);
    });
    const durees: number[] = [];
    for (let i = 0; i < n; i++) {
      const debut = performance.now();
      await (await fetch(`${location.origin}/?plancher=${i}`, { cache: 'no-store' })).arrayBuffer();
      await new Promise<void>((ok, ko) => {
        const t = base.transaction('fiches', 'readwrite');
        t.objectStore('fiches').put({ id: `p${i}`, theme_rencontre: `Plancher ${i}`, version: 1 });
        t.oncomplete = () => ok();
        t.onerror = () => ko(t.error);
      });
      durees.push(performance.now() - debut);
    }
    base.close();
    return durees;
  }, n);
}

const hacher = (secret: string, sel: string) => pbkdf2Sync(secret, Buffer.from(sel, 'hex'), 600_000, 32, 'sha256').toString('hex');

/** Collaborator accounts as the owner's team screen stores them after their first access. */
function comptesStockes(comptes: readonly CompteBanc[]) {
  const maintenant = new Date().toISOString();
  return comptes.map((c, i) => {
    const sel = randomBytes(16).toString('hex');
    return {
      id: `c-banc-${i + 1}`,
      identifiant: c.identifiant,
      nom_affiche: c.nom,
      nom_complet: c.nom,
      role: 'gestionnaire',
      sel_hex: sel,
      pin_hash_hex: hacher(c.pin, sel),
      mot_de_passe_hash_hex: hacher(c.motDePasse, sel),
      actif: true,
      premier_acces: false,
      cree_le: maintenant,
    };
  });
}

async function tacheMs(cdp: CDPSession, cdpCpu: CDPSession): Promise<{ tacheMs: number; tacheCpuMs: number }> {
  const lire = async (session: CDPSession) => ((await session.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration')?.value ?? 0) * 1000;
  const [tache, cpu] = await Promise.all([lire(cdp), lire(cdpCpu)]);
  return { tacheMs: tache, tacheCpuMs: cpu };
}

/** `dossierPage`: another build of the page (an unminified one, to profile). */
export async function lancerProprietaire(parModule: number, comptes: readonly CompteBanc[], dossierPage?: string): Promise<Proprietaire> {
  const dossier = await mkdtemp(join(tmpdir(), 'banc-equipe-'));
  const outil: OutilPartage = await lancerOutilPartage(dossier);
  const serveur: Serveur = await servirPage(dossierPage);
  const navigateur: Browser = await chromium.launch({ executablePath: CHROMIUM, args: ['--no-sandbox', '--disable-gpu'] });
  const page = await (await navigateur.newContext({ viewport: { width: 1366, height: 900 }, locale: 'fr-FR' })).newPage();
  // Two sessions: tasks timed on the wall clock, and on the main thread's own CPU clock (what the
  // page itself costs, whatever else the machine runs meanwhile).
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable', { timeDomain: 'timeTicks' });
  const cdpCpu = await page.context().newCDPSession(page);
  await cdpCpu.send('Performance.enable', { timeDomain: 'threadTicks' });
  const cycles: Cycle[] = [];
  let finDerniereVidange = 0;
  let deltasRefuses = false;

  async function executer(commande: string, args: Record<string, unknown>, envoiMs: number): Promise<string> {
    if (!COMMANDES_PARTAGE.has(commande)) throw new Error('Commande indisponible dans le banc.');
    if (commande === 'tirer_mutations_wifi') {
      const debut = Date.now();
      const [tache, resultat] = await Promise.all([tacheMs(cdp, cdpCpu), outil.commande<{ mutations?: unknown[] }>(commande, args)]);
      const finVidange = Date.now();
      cycles.push({
        debut,
        ...tache,
        envoiMs,
        mutations: resultat?.mutations?.length ?? 0,
        pousse: false,
        taillePoussee: 0,
        vidangeOutilMs: finVidange - debut,
        pousseeOutilMs: 0,
        entreDeuxMs: 0,
      });
      finDerniereVidange = finVidange;
      return JSON.stringify(resultat);
    }
    if (commande === 'appliquer_delta_wifi' && deltasRefuses) return JSON.stringify({ ok: false, entier_requis: true });
    if ((commande === 'maj_snapshot_wifi' || commande === 'appliquer_delta_wifi') && cycles.length > 0) {
      const dernier = cycles[cycles.length - 1];
      const arrivee = Date.now();
      dernier.pousse = true;
      dernier.taillePoussee = commande === 'maj_snapshot_wifi' ? String(args.snapshotJson ?? '').length : JSON.stringify(args).length;
      dernier.entreDeuxMs = arrivee - finDerniereVidange;
      const r = await outil.commande(commande, args);
      dernier.pousseeOutilMs = Date.now() - arrivee;
      return typeof r === 'string' ? r : JSON.stringify(r);
    }
    const r = await outil.commande(commande, args);
    return typeof r === 'string' ? r : JSON.stringify(r);
  }

  const pont = await lancerPontWebSocket(executer);
  const arreterEvenements = outil.surEvenement((e) => pont.signaler(e));
  await page.addInitScript(scriptPontPage, pont.url);

  await page.goto(serveur.url);
  await premierDemarrage(page);
  await remplirModules(page, parModule);
  const lignes = comptesStockes(comptes);
  await page.evaluate(async (comptesAjoutes) => {
    const base = await new Promise<IDBDatabase>((ok, ko) => {
      const r = indexedDB.open('talvor_com_talvor_velisa');
      r.onsuccess = () => ok(r.result);
      r.onerror = () => ko(r.error);
    });
    await new Promise<void>((ok, ko) => {
      const t = base.transaction('comptes', 'readwrite');
      for (const c of comptesAjoutes) t.objectStore('comptes').put(c);
      t.oncomplete = () => ok();
      t.onerror = () => ko(t.error);
    });
    base.close();
  }, lignes);
  await page.reload();
  await page.getByTestId('accueil').or(page.getByTestId('ecran-verrouillage')).waitFor({ timeout: 60_000 });
  if (await page.getByTestId('ecran-verrouillage').isVisible()) await deverrouiller(page, 'Admin01', '123456');
  await page.getByTestId('kpi-total-fiches').getByText(String(parModule * 5)).waitFor({ timeout: 60_000 });

  await page.getByTestId('nav-equipe').click();
  await page.getByTestId('btn-toggle-wifi').click();
  const badge = page.getByTestId('badge-serveur-wifi');
  await badge.getByText(/^Actif · /).waitFor({ timeout: 30_000 });
  const port = Number(new URL((await badge.innerText()).slice('Actif · '.length)).port);

  // The owner watches the meetings list, searched on the benchmark's codes.
  await page.getByTestId('nav-module1').click();
  await page.getByTestId('recherche-module1').fill('BENCH');
  await installerObservateur(page);

  return {
    page,
    cdp,
    port,
    cycles,
    refuserDeltas(oui: boolean) {
      deltasRefuses = oui;
    },
    async fermer() {
      await navigateur.close();
      arreterEvenements();
      await pont.fermer();
      await outil.fermer();
      await serveur.fermer();
      await rm(dossier, { recursive: true, force: true });
    },
  };
}
