// Documents benchmark, run by run.sh: a landscape list of 1 000 cash-box records in the built page,
// in headless Chromium. From the press on a button: to the viewer's first painted sheet, to the PDF
// bytes handed to the download ("Enregistrer PDF"), and to the print page handed to the engine
// ("Imprimer", which makes the PDF too). Functions run in the page use the page's globals only
// (an imported name would be rewritten by the bundler into one the page does not have). Reference: Chromium's own print to PDF (page.pdf()) of the
// very print page our "Imprimer" produced. Result: bench/results/documents.txt.
import { execFileSync } from 'node:child_process';
import { writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { lancerChromium, servirPage } from '../../e2e/harness/chromium';
import { deverrouiller, premierDemarrage } from '../../e2e/chromium/outilsShell';
import { ouvrirModule } from '../../e2e/chromium/outilsModule';
import { RESULTATS, charge, ecrireFiches, ecrireRapport, etendue, ficheCaisse, mediane } from './commun';

const FICHES = Number(process.env.DOCUMENTS_FICHES ?? 1000);
const TOURS = Number(process.env.DOCUMENTS_TOURS ?? 5);
const OBJECTIF_MS = 3000;
const OBJECTIF_RAPPORT = 2;

interface Banc {
  t0: number;
  attente: Promise<unknown> | null;
  surPdf: ((r: { ms: number; octets: number }) => void) | null;
}

/** Put into every page before its scripts: the press time, and the moment a PDF leaves as a download. */
function crochets(): void {
  const b: Banc = { t0: 0, attente: null, surPdf: null };
  (window as unknown as { banc: Banc }).banc = b;
  addEventListener('pointerdown', () => (b.t0 = performance.now()), true);
  // The page's policy forbids fetching blob addresses: the size is taken when the address is made.
  const tailles = new Map<string, number>();
  const creer = URL.createObjectURL.bind(URL);
  URL.createObjectURL = (objet: Blob | MediaSource) => {
    const adresse = creer(objet);
    if (objet instanceof Blob) tailles.set(adresse, objet.size);
    return adresse;
  };
  const cliquer = HTMLAnchorElement.prototype.click;
  HTMLAnchorElement.prototype.click = function (this: HTMLAnchorElement) {
    const fin = b.surPdf;
    if (fin && /\.pdf$/i.test(this.download)) {
      b.surPdf = null;
      fin({ ms: performance.now() - b.t0, octets: tailles.get(this.href) ?? NaN });
    }
    return cliquer.call(this);
  };
}

/** Arms the wait for `selecteur` to appear, resolved one frame after (the frame that paints it). */
const armerApparition = (page: Page, selecteur: string) =>
  page.evaluate((sel) => {
    const b = (window as unknown as { banc: Banc }).banc;
    b.attente = new Promise<number>((ok) => {
      const voir = () => {
        if (!document.querySelector(sel)) return false;
        requestAnimationFrame(() => setTimeout(() => ok(performance.now() - b.t0), 0));
        return true;
      };
      const o = new MutationObserver(() => voir() && o.disconnect());
      o.observe(document.body, { childList: true, subtree: true });
    });
  }, selecteur);

const armerPdf = (page: Page) =>
  page.evaluate(() => {
    const b = (window as unknown as { banc: Banc }).banc;
    b.attente = new Promise((ok) => (b.surPdf = ok));
  });

/** The print frame is written in the same task that adds it: the observer sees it complete. */
const armerImpression = (page: Page) =>
  page.evaluate(() => {
    const b = (window as unknown as { banc: Banc }).banc;
    b.attente = new Promise<{ ms: number; html: string }>((ok) => {
      const o = new MutationObserver(() => {
        const cadre = document.querySelector<HTMLIFrameElement>('body > iframe[aria-hidden="true"]');
        const racine = cadre?.contentDocument?.documentElement;
        if (!racine) return;
        o.disconnect();
        ok({ ms: performance.now() - b.t0, html: `<!doctype html>\n${racine.outerHTML}` });
      });
      o.observe(document.body, { childList: true });
    });
  });

/** The armed wait's value; a step that never completes stops the run instead of hanging it. */
async function resultat<T>(page: Page, etape: string): Promise<T> {
  let minuterie: NodeJS.Timeout | undefined;
  const delai = new Promise<never>((_, ko) => {
    minuterie = setTimeout(() => ko(new Error(`${etape} : trop long`)), Number(process.env.DOCUMENTS_DELAI_MS ?? 300_000));
  });
  try {
    return await Promise.race([page.evaluate(() => (window as unknown as { banc: Banc }).banc.attente) as Promise<T>, delai]);
  } finally {
    clearTimeout(minuterie);
  }
}

const statutFini = (page: Page) =>
  page.waitForFunction(() => {
    const t = document.querySelector('[data-testid="doc-statut"]')?.textContent ?? '';
    return t !== '' && !t.endsWith('…');
  });

function infoPdf(chemin: string): { pages: number; format: string } {
  const info = execFileSync('pdfinfo', [chemin]).toString();
  return { pages: Number(/Pages:\s+(\d+)/.exec(info)?.[1] ?? NaN), format: /Page size:\s+(.*)/.exec(info)?.[1]?.trim() ?? '?' };
}

async function principal(): Promise<void> {
  const serveur = await servirPage();
  const session = await lancerChromium({ largeur: 1366, hauteur: 900 });
  await session.contexte().addInitScript(crochets);
  const page = await session.ouvrir(serveur.url);
  // The reference runs in a browser of its own: a second tab would put ours in the background,
  // where it gets no animation frames.
  const sessionReference = await lancerChromium({ largeur: 1366, hauteur: 900 });
  const reference = await sessionReference.contexte().newPage();
  try {
    await premierDemarrage(page);
    await ecrireFiches(page, 'caisse_velisa', Array.from({ length: FICHES }, (_, i) => ficheCaisse(i)));
    await page.reload();
    // Depending on the session kept, the page comes back locked or on the dashboard.
    await page.locator('[data-testid="ecran-verrouillage"], [data-testid="accueil"]').first().waitFor({ timeout: 60000 });
    if (await page.getByTestId('ecran-verrouillage').isVisible()) await deverrouiller(page, 'Admin01', '123456');
    await ouvrirModule(page, 'module5');

    const requetesPdf: string[] = [];
    const noter = (r: { url(): string }) => requetesPdf.push(new URL(r.url()).pathname);
    const vue: number[] = [];
    const pdf: number[] = [];
    const impression: number[] = [];
    const moteur: number[] = [];
    let octets = 0;
    let html = '';
    const premiers = { vue: NaN, pdf: NaN, impression: NaN, moteur: NaN };
    let pagesNous = { pages: NaN, format: '?' };
    let pagesMoteur = { pages: NaN, format: '?' };

    for (let tour = 0; tour <= TOURS; tour++) {
      const froid = tour === 0;
      await armerApparition(page, '[data-testid="apercu-feuille-a4"] tbody tr');
      await page.getByTestId('apercu-module5').click();
      const msVue = await resultat<number>(page, 'visualiseur');

      if (froid) page.on('request', noter);
      await armerPdf(page);
      const telechargement = page.waitForEvent('download');
      await page.getByTestId('apercu-telecharger-pdf').click();
      const r = await resultat<{ ms: number; octets: number }>(page, 'PDF');
      if (froid) page.off('request', noter);
      const fichier = await telechargement;
      if (tour === 1) {
        const chemin = join(RESULTATS, 'documents-liste-pdfmake.pdf');
        await fichier.saveAs(chemin);
        pagesNous = infoPdf(chemin);
      }
      await statutFini(page);
      octets = r.octets;

      await armerImpression(page);
      await page.getByTestId('apercu-imprimer').click();
      const p = await resultat<{ ms: number; html: string }>(page, 'impression');
      html = p.html;
      await statutFini(page);
      await page.getByTestId('fermer-apercu').click();
      await page.getByTestId('visualiseur-a4-interne').waitFor({ state: 'detached' });

      // The engine's own PDF of the same print page, from handing it the page to having the bytes.
      const t = performance.now();
      await reference.setContent(html, { waitUntil: 'load' });
      const octetsMoteur = await reference.pdf({ preferCSSPageSize: true, printBackground: true });
      const msMoteur = performance.now() - t;
      if (tour === 1) {
        const chemin = join(RESULTATS, 'documents-liste-chromium.pdf');
        await writeFile(chemin, octetsMoteur);
        pagesMoteur = infoPdf(chemin);
      }

      if (froid) Object.assign(premiers, { vue: msVue, pdf: r.ms, impression: p.ms, moteur: msMoteur });
      else {
        vue.push(msVue);
        pdf.push(r.ms);
        impression.push(p.ms);
        moteur.push(msMoteur);
      }
      console.log(
        `tour ${tour}${froid ? ' (premier)' : ''} : visualiseur ${msVue.toFixed(0)} ms, PDF ${r.ms.toFixed(0)} ms, impression ${p.ms.toFixed(0)} ms, Chromium page.pdf ${msMoteur.toFixed(0)} ms`,
      );
    }

    const mPdf = mediane(pdf);
    const mMoteur = mediane(moteur);
    const pdfmake = requetesPdf.filter((u) => /pdfmake|vfs_fonts/.test(u));
    const tenu = mPdf < OBJECTIF_MS && premiers.pdf < OBJECTIF_MS && mPdf / mMoteur <= OBJECTIF_RAPPORT;
    await ecrireRapport('documents.txt', [
      `Liste paysage de ${FICHES} mouvements de caisse (module5), page construite, Chromium sans interface, ${new Date().toISOString()}`,
      `Mesures depuis l'appui sur le bouton ; premier tour à part, puis médiane (min–max) de ${TOURS} tours.`,
      `  Visualiseur, première feuille peinte   : premier ${premiers.vue.toFixed(0)} ms, médiane ${mediane(vue).toFixed(0)} ms (${etendue(vue)})`,
      `  Enregistrer PDF → octets du PDF (pdfmake) : premier ${premiers.pdf.toFixed(0)} ms (chargement de pdfmake et des polices compris), médiane ${mPdf.toFixed(0)} ms (${etendue(pdf)})`,
      `  Imprimer → page d'impression remise (PDF compris) : premier ${premiers.impression.toFixed(0)} ms, médiane ${mediane(impression).toFixed(0)} ms (${etendue(impression)})`,
      `  Référence : page.pdf() de Chromium sur la même page d'impression : premier ${premiers.moteur.toFixed(0)} ms, médiane ${mMoteur.toFixed(0)} ms (${etendue(moteur)})`,
      `    (mesurée côté pilote : setContent + impression + octets rapatriés par le protocole de débogage)`,
      `  Rapport pdfmake / Chromium (médianes) : ${(mPdf / mMoteur).toFixed(2)}`,
      `  PDF pdfmake : ${(octets / 1024).toFixed(0)} Kio, ${pagesNous.pages} pages, ${pagesNous.format}`,
      `  PDF Chromium : ${pagesMoteur.pages} pages, ${pagesMoteur.format}`,
      `  Requêtes du premier PDF : ${requetesPdf.join(', ') || 'aucune'}${pdfmake.length === 2 ? '' : ' (pdfmake et ses polices attendus ici)'}`,
      `Objectif : PDF en moins de ${OBJECTIF_MS} ms (premier compris) et au plus ${OBJECTIF_RAPPORT}× le temps de Chromium — ${tenu ? 'tenu' : 'NON tenu'}`,
      `(${charge()})`,
    ]);
  } finally {
    await session.fermer();
    await sessionReference.fermer();
    await serveur.fermer();
  }
}

principal().catch((e) => {
  console.error(e);
  process.exit(1);
});
