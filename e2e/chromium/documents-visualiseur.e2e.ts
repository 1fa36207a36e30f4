// A list document in the A4 viewer (Chromium, no host): drawn sheet, pages, zoom limits, saved as a
// PDF through the browser download, then checked with poppler's tools; Escape closes the viewer.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { dansLOrdre, premierePagePng, textePages, verifierPdf, type FormatPdf } from '../../page/essais/pdf';
import { DOSSIER_ARTEFACTS, capture } from '../harness/chromium';
import { banc } from '../harness/demarrage';
import { chargerExemples, ouvrirModule } from './outilsModule';

const b = banc({ largeur: 1366, hauteur: 900, capture: 'echec-documents', preparer: chargerExemples });
let page: Page;
const dossier = mkdtempSync(join(tmpdir(), 'talvor-pdf-'));
beforeAll(() => {
  page = b.page;
});
afterAll(() => rmSync(dossier, { recursive: true, force: true }));

describe('visualiseur A4', () => {
  it('ouvre la liste de la caisse en paysage, une page, avec ses lignes et son total', async () => {
    await ouvrirModule(page, 'module5');
    await page.getByTestId('apercu-module5').click();
    const v = page.getByTestId('visualiseur-a4-interne');
    await v.waitFor();
    expect(await v.getAttribute('aria-label')).toBe('Visualiseur PDF A4 : État — Offrandes, Solidarité & Caisse');
    const feuille = page.getByTestId('apercu-feuille-a4');
    expect(await feuille.getAttribute('data-orientation')).toBe('landscape');
    expect(await page.getByTestId('doc-page-ind').innerText()).toBe('Page 1 sur 1');
    expect(await feuille.locator('tbody tr').count()).toBe(2);
    expect(await feuille.locator('tfoot').innerText()).toContain('TOTAL (2)');
    expect(await page.getByTestId('doc-page-suiv').isDisabled()).toBe(true);
    await capture(page, 'visualiseur-liste-caisse', false);
  });

  it('le zoom manuel s’arrête à 20 % et 200 % ; « Largeur » revient à l’ajustement', async () => {
    const pct = page.getByTestId('doc-zoom-pct');
    const largeur = await pct.innerText();
    for (let i = 0; i < 12; i += 1) await page.getByTestId('doc-zoom-moins').click();
    expect(await pct.innerText()).toBe('20 %');
    for (let i = 0; i < 20; i += 1) await page.getByTestId('doc-zoom-plus').click();
    expect(await pct.innerText()).toBe('200 %');
    await page.getByTestId('doc-zoom-fit').click();
    expect(await pct.innerText()).toBe(largeur);
  });

  it('« Enregistrer PDF » télécharge un PDF A4 paysage qui porte le titre et les lignes', async () => {
    const attente = page.waitForEvent('download');
    await page.getByTestId('apercu-telecharger-pdf').click();
    const telechargement = await attente;
    expect(telechargement.suggestedFilename()).toMatch(/^module5-landscape-\d{13}\.pdf$/);
    const chemin = join(dossier, telechargement.suggestedFilename());
    await telechargement.saveAs(chemin);
    expect(readFileSync(chemin).subarray(0, 5).toString()).toBe('%PDF-');
    const info = execFileSync('pdfinfo', [chemin]).toString();
    expect(info).toMatch(/Page size:\s+841\.89 x 595\.28 pts \(A4\)/);
    const texte = execFileSync('pdftotext', ['-layout', chemin, '-']).toString();
    expect(texte).toContain('ÉTAT — OFFRANDES, SOLIDARITÉ & CAISSE');
    expect(texte).toContain('TOTAL (2)');
    expect(texte).toContain('Page 1 sur 1');
    await page.getByTestId('doc-statut').getByText(/^Fichier « module5-landscape-\d+\.pdf » téléchargé\. \(Paysage \(A4 horizontal\)\)$/).waitFor();
  });

  it('Échap ferme le visualiseur', async () => {
    await page.keyboard.press('Escape');
    await page.getByTestId('visualiseur-a4-interne').waitFor({ state: 'detached' });
    await page.getByTestId('liste-module5').waitFor();
  });

  it('le mode alignement cible la ligne 1, aligne sa cellule, et le document suit', async () => {
    await page.getByTestId('alignement-cellules-module5').click();
    expect(await page.getByTestId('align-cible-label').innerText()).toBe('Ligne 1 · N° reçu / pièce');
    await page.getByTestId('align-h-left').click();
    expect(await page.getByTestId('alignement-cellules-module5').innerText()).toBe('Alignement (1)');
    const premiere = page.getByTestId('liste-module5').locator('tbody tr[data-ligne] td').nth(1);
    expect(await premiere.evaluate((td) => getComputedStyle(td).textAlign)).toBe('left');
    // A click on a heading in alignment mode selects its column instead of sorting.
    await page.getByTestId('liste-module5').locator('thead th').nth(1).locator('button').click();
    expect(await page.getByTestId('align-cible-label').innerText()).toBe('En-tête · N° reçu / pièce');
    expect(await page.getByTestId('align-portee-colonne').getAttribute('aria-pressed')).toBe('true');
    await page.getByTestId('alignement-cellules-module5').click();
    expect(await page.getByTestId('barre-alignement-cellules').count()).toBe(0);
    await page.getByTestId('apercu-module5').click();
    const cellule = page.getByTestId('apercu-feuille-a4').locator('tbody tr').first().locator('td').first();
    expect(await cellule.evaluate((td) => getComputedStyle(td).textAlign)).toBe('left');
    await page.getByTestId('fermer-apercu').click();
  });

  it('la synthèse de l’accueil et le journal s’ouvrent dans le visualiseur, dans leur orientation', async () => {
    await page.getByTestId('nav-accueil').click();
    await page.getByTestId('btn-pdf-synthese-accueil').click();
    const v = page.getByTestId('visualiseur-a4-interne');
    expect(await v.getAttribute('aria-label')).toMatch(/^Visualiseur PDF A4 : Rapport de synthèse — /);
    expect(await page.getByTestId('apercu-feuille-a4').getAttribute('data-orientation')).toBe('portrait');
    expect(await page.getByTestId('apercu-feuille-a4').locator('tfoot').innerText()).toContain('TOTAL GÉNÉRAL');
    await page.getByTestId('doc-btn-retour').click();
    await page.getByTestId('nav-journal').click();
    await page.getByTestId('btn-pdf-journal').click();
    expect(await v.getAttribute('aria-label')).toBe("Visualiseur PDF A4 : Journal d'audit chaîné SHA-256");
    expect(await page.getByTestId('apercu-feuille-a4').getAttribute('data-orientation')).toBe('landscape');
    await page.evaluate(() => window.dispatchEvent(new Event('talvor-back')));
    await v.waitFor({ state: 'detached' });
  });

  // Each kind of document saved from the viewer: checked with the PDF tools, its first page kept as a
  // PNG under e2e/artifacts for a person to look at.
  const documents: {
    nom: string;
    ouvrir(): Promise<void>;
    fichier: RegExp;
    format: FormatPdf;
    textes: string[];
  }[] = [
    {
      nom: 'fiche',
      ouvrir: async () => {
        await ouvrirModule(page, 'module5');
        await page.getByTestId('liste-module5').locator('tbody tr[data-ligne]', { hasText: 'CAI-VXQ-01' }).getByRole('button', { name: 'Ouvrir' }).click();
        await page.getByTestId('pdf-module5').click();
      },
      fichier: /^module5-portrait-\d{13}\.pdf$/,
      format: { orientation: 'portrait', pages: 1, polices: ['Roboto-Regular', 'Roboto-Medium'] },
      textes: ['MOUVEMENT DE CAISSE', 'CAI-VXQ-01', '18 500 FCFA', 'Arrêté le présent document à la somme de : Dix-huit mille cinq cents francs CFA.', 'A4 Portrait · Page 1 sur 1'],
    },
    {
      nom: 'vierge',
      ouvrir: async () => {
        await page.getByTestId('btn-retour-vue-module').click();
        await page.getByTestId('fiche-vierge-module5').click();
      },
      fichier: /^fiche-vierge-module5-landscape-\d{13}\.pdf$/,
      format: { orientation: 'landscape', pages: 1, polices: ['Roboto-Regular', 'Roboto-Medium'] },
      textes: ['FICHE DE SAISIE VIERGE — OFFRANDES, SOLIDARITÉ & CAISSE', 'Repère', 'Reporté', 'Réf. app', 'A4 Paysage · Page 1 sur 1'],
    },
    {
      nom: 'synthese',
      ouvrir: async () => {
        await page.getByTestId('nav-accueil').click();
        await page.getByTestId('btn-pdf-synthese-accueil').click();
      },
      fichier: /^Synthese-vxq-portrait\.pdf$/,
      format: { orientation: 'portrait', pages: 1, polices: ['Roboto-Regular', 'Roboto-Medium'] },
      textes: ['RAPPORT DE SYNTHÈSE', 'Module métier', 'TOTAL GÉNÉRAL', 'A4 Portrait · Page 1 sur 1'],
    },
    {
      nom: 'journal',
      ouvrir: async () => {
        await page.getByTestId('nav-journal').click();
        await page.getByTestId('btn-pdf-journal').click();
      },
      fichier: /^Journal-Audit-SHA256-vxq-landscape\.pdf$/,
      format: { orientation: 'landscape', pages: 1, polices: ['Roboto-Regular', 'Roboto-Medium'] },
      textes: ["JOURNAL D'AUDIT CHAÎNÉ SHA-256", 'Horodatage UTC', 'Empreinte SHA-256', 'A4 Paysage · Page 1 sur 1'],
    },
  ];

  it.each(documents.map((d) => [d.nom, d] as const))('le document « %s » s’enregistre en PDF conforme, sa première page en PNG', async (nom, d) => {
    await d.ouvrir();
    await page.getByTestId('visualiseur-a4-interne').waitFor();
    const attente = page.waitForEvent('download');
    await page.getByTestId('apercu-telecharger-pdf').click();
    const telechargement = await attente;
    expect(telechargement.suggestedFilename()).toMatch(d.fichier);
    const chemin = join(dossier, telechargement.suggestedFilename());
    await telechargement.saveAs(chemin);
    verifierPdf(chemin, d.format);
    const texte = textePages(chemin).join('\n');
    expect(dansLOrdre(texte, d.textes), texte).toBe(true);
    premierePagePng(chemin, DOSSIER_ARTEFACTS, `document-${nom}`);
    await page.getByTestId('doc-btn-retour').click();
    await page.getByTestId('visualiseur-a4-interne').waitFor({ state: 'detached' });
  });
});
