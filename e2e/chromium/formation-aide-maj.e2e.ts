// Training, help and updates in Chromium: a quiz passed, its certificate in the viewer and saved as a
// real PDF, the help and its guide, the updates screen with the publisher's server stood in for on
// the page's side (nothing leaves the machine); screenshots in light, dark and on a phone.
import { execFileSync } from 'node:child_process';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { capture } from '../harness/chromium';
import { banc } from '../harness/demarrage';
import { changerTaille } from './taille';

const b = banc({ largeur: 1366, hauteur: 900, capture: 'echec-formation' });
let page: Page;
let dossier: string;
beforeAll(async () => {
  page = b.page;
  dossier = await mkdtemp(join(tmpdir(), 'talvor-e2e-titre-'));
  // The publisher's update server, answered here: the check never reaches the Internet.
  await b.session.contexte().route(/talvor-app\.com/, (route) =>
    route.fulfill({ status: 200, contentType: 'application/json', body: JSON.stringify({ ok: true, latest_version: '2.1.0' }) }),
  );
});
afterAll(async () => {
  await rm(dossier, { recursive: true, force: true });
});

const BONNES_REPONSES = [
  'Réunion de prière',
  'Réf. réunion',
  'Feuille de conduite de réunion et louange A4',
  "Dans un espace d'entraînement isolé qui ne modifie jamais les données réelles",
  "Imprimer une Fiche vierge depuis la liste puis reporter sans doublon dans l'application",
];

async function ouvrir(testIdBarre: string, libelleTiroir: string, ecran: string) {
  const barre = page.getByTestId(testIdBarre);
  if (await barre.isVisible()) await barre.click();
  else {
    await page.getByTestId('bouton-menu-mobile').click();
    await page.getByTestId('drawer-modules').getByRole('button', { name: libelleTiroir, exact: true }).click();
  }
  await page.getByTestId(ecran).waitFor();
}

describe('formation, aide et mises à jour', () => {
  it('formation : évaluation réussie, certificat au visualiseur puis en PDF', async () => {
    await page.getByTestId('nav-formation').click();
    await page.getByTestId('ecran-formation').waitFor();
    const apprenant = ((await page.getByTestId('progression-formation').textContent()) ?? '').replace(/^Apprenant : (.*?) · .*$/, '$1');
    await capture(page, 'formation-clair');
    await page.getByTestId('evaluer-module1').click();
    const quiz = page.getByTestId('quiz-formation');
    for (const reponse of BONNES_REPONSES) await quiz.getByText(reponse, { exact: true }).click();
    await capture(page, 'formation-quiz-clair', false);
    await page.getByTestId('soumettre-quiz-formation').click();
    await page.getByTestId('banniere-formation').getByText(/Évaluation réussie .* 20\/20 \(5\/5 bonnes réponses\)/).waitFor();
    expect(await page.getByTestId('badge-formation-module1').textContent()).toBe('Réussi');

    await page.getByTestId('certificat-module1').click();
    const visualiseur = page.getByTestId('visualiseur-a4-interne');
    await visualiseur.waitFor();
    expect(await page.getByTestId('doc-a4-header-3col').textContent()).toMatch(/Réf. : CERT-VXQ-MODULE1-\d{4}/);
    expect(await page.getByTestId('doc-a4-decerne').textContent()).toContain(`TALVOR certifie que ${apprenant} a réussi le module « Réunions hebdomadaires & Louange »`);
    await capture(page, 'certificat-visualiseur-clair', false);

    const telechargement = page.waitForEvent('download');
    await page.getByTestId('apercu-telecharger-pdf').click();
    const fichier = await telechargement;
    expect(fichier.suggestedFilename()).toMatch(/^Certificat-TALVOR-CERT-VXQ-MODULE1-\d{4}\.pdf$/);
    const chemin = join(dossier, fichier.suggestedFilename());
    await fichier.saveAs(chemin);
    expect(execFileSync('qpdf', ['--check', chemin], { encoding: 'utf8' })).toContain('No syntax or stream encoding errors');
    expect(execFileSync('pdfinfo', [chemin], { encoding: 'utf8' })).toMatch(/Pages:\s+1\n/);
    const texte = execFileSync('pdftotext', [chemin, '-'], { encoding: 'utf8' }).replace(/\s+/g, ' ');
    for (const attendu of [apprenant, 'Réunions hebdomadaires & Louange — Note 20/20', 'CERTIFICAT OFFICIEL DE RÉUSSITE DE MODULE']) expect(texte).toContain(attendu);
    await page.getByTestId('fermer-apercu').click();
    await visualiseur.waitFor({ state: 'detached' });
  });

  it('aide : onglet d’un module et guide imprimable', async () => {
    await page.getByTestId('nav-aide').click();
    await page.getByTestId('ecran-aide').waitFor();
    await capture(page, 'aide-clair');
    await page.getByTestId('onglet-aide-module5').click();
    expect(await page.getByTestId('aide-module-module5').textContent()).toContain('Objet géré : Mouvement de caisse');
    await page.getByTestId('btn-pdf-aide').click();
    await page.getByTestId('visualiseur-a4-interne').waitFor();
    expect(await page.getByTestId('doc-page-ind').textContent()).toBe('Page 1 sur 1');
    await capture(page, 'aide-guide-clair', false);
    await page.keyboard.press('Escape');
    await page.getByTestId('visualiseur-a4-interne').waitFor({ state: 'detached' });
    await page.getByTestId('aide-ouvrir-module5').click();
    await page.getByTestId('nav-module5').and(page.locator('[aria-current="page"]')).waitFor();
  });

  it('mises à jour : vérification, journal filtré', async () => {
    await page.getByTestId('nav-mises-a-jour').click();
    await page.getByTestId('ecran-mises-a-jour').waitFor();
    await page.getByTestId('btn-verifier-mises-a-jour').click();
    await page.getByTestId('statut-verification-maj').getByText('Votre application est à jour (version 2.1.0). Vos données restent 100 % hors ligne.').waitFor();
    expect(await page.getByText(/Dernière vérification : \d\d\/\d\d\/\d{4}/).count()).toBe(1);
    await page.getByTestId('filtre-maj-corrections').click();
    expect(await page.getByTestId('points-version-2.1.0').textContent()).toBe('1 point');
    await page.getByTestId('filtre-maj-tout').click();
    await capture(page, 'mises-a-jour-clair');
  });

  it('thème sombre et téléphone', async () => {
    await page.getByTestId('bouton-theme').click();
    for (const [barre, ecran, nom] of [
      ['nav-formation', 'ecran-formation', 'formation'],
      ['nav-aide', 'ecran-aide', 'aide'],
      ['nav-mises-a-jour', 'ecran-mises-a-jour', 'mises-a-jour'],
    ] as const) {
      await page.getByTestId(barre).click();
      await page.getByTestId(ecran).waitFor();
      await capture(page, `${nom}-sombre`);
    }
    await changerTaille(page, { width: 390, height: 844 });
    await page.getByTestId('barre-contextuelle-ecran').waitFor();
    for (const [barre, tiroir, ecran, nom] of [
      ['nav-formation', 'Formation', 'ecran-formation', 'formation'],
      ['nav-aide', 'Aide interactive', 'ecran-aide', 'aide'],
      ['nav-mises-a-jour', 'Mises à jour & Nouveautés', 'ecran-mises-a-jour', 'mises-a-jour'],
    ] as const) {
      await ouvrir(barre, tiroir, ecran);
      await capture(page, `${nom}-telephone-sombre`);
    }
    await page.getByTestId('bouton-menu-mobile').click();
    await page.getByTestId('drawer-theme').click();
    expect(await page.evaluate(() => document.documentElement.getAttribute('data-theme'))).toBe('clair');
    if (await page.getByTestId('drawer-modules').isVisible()) await page.getByTestId('fermer-drawer-modules').click();
    await ouvrir('nav-formation', 'Formation', 'ecran-formation');
    await capture(page, 'formation-telephone-clair');
    expect(await page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth + 1)).toBe(true);
  });
});
