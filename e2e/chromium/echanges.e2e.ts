// Encrypted backup and CSV files in Chromium without a host: files leave as downloads and come back
// through the file chooser. Export a backup, lose the records, restore them; export a module's list as
// CSV and import it again.
import { readFile } from 'node:fs/promises';
import { beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { banc } from '../harness/demarrage';
import { attendreMessage, chargerExemples, ouvrirModule } from './outilsModule';

const b = banc({ largeur: 1366, hauteur: 900, capture: 'echec-echanges', preparer: chargerExemples });
let page: Page;
beforeAll(() => {
  page = b.page;
});

const PHRASE = 'Béthel 2026 ✝';

async function telecharger(page: Page, declencher: () => Promise<void>): Promise<{ nom: string; octets: Buffer; chemin: string }> {
  const [telechargement] = await Promise.all([page.waitForEvent('download'), declencher()]);
  const chemin = await telechargement.path();
  return { nom: telechargement.suggestedFilename(), octets: await readFile(chemin), chemin };
}

async function choisirFichier(page: Page, libelle: string, chemin: string) {
  const [selecteur] = await Promise.all([page.waitForEvent('filechooser'), page.getByText(libelle, { exact: true }).click()]);
  await selecteur.setFiles(chemin);
}

const messageParametres = (texte: string) => page.getByTestId('message-parametres').getByText(texte, { exact: false }).waitFor({ timeout: 30000 });

async function totalAccueil(): Promise<string> {
  await page.getByTestId('nav-accueil').click();
  return page.getByTestId('kpi-total-fiches').innerText();
}

describe('sauvegarde chiffrée', () => {
  let chemin = '';

  it('exporte une sauvegarde chiffrée depuis les paramètres', async () => {
    expect(await totalAccueil()).toBe('10');
    await page.getByTestId('bouton-parametres').click();
    await page.getByTestId('btn-exporter-sauvegarde').click();
    const dialogue = page.getByRole('dialog', { name: 'Sauvegarde chiffrée AES-256-GCM' });
    expect(await dialogue.getByRole('heading').innerText()).toBe('Exporter une sauvegarde chiffrée');
    await page.getByTestId('input-phrase-sauvegarde').fill('12345');
    await page.getByTestId('confirmer-sauvegarde').click();
    await dialogue.getByText('La phrase secrète doit contenir au moins 6 caractères.').waitFor();

    await page.getByTestId('input-phrase-sauvegarde').fill(PHRASE);
    const fichier = await telecharger(page, () => page.getByTestId('input-phrase-sauvegarde').press('Enter'));
    chemin = fichier.chemin;
    expect(fichier.nom).toMatch(/^vxq-sauvegarde-\d+\.talvor\.json$/);
    const enveloppe = JSON.parse(fichier.octets.toString('utf8'));
    expect(enveloppe).toMatchObject({ version: 1, algorithme: 'AES-256-GCM', kdf: 'PBKDF2-SHA-256', iterations: 600000 });
    expect([enveloppe.sel.length, enveloppe.iv.length]).toEqual([16, 12]);
    await messageParametres(`Sauvegarde chiffrée AES-256-GCM créée. Fichier « ${fichier.nom} » téléchargé.`);
    expect(await dialogue.count()).toBe(0);
  });

  it('restaure la sauvegarde après la perte des fiches : compteurs, journal intact', async () => {
    await page.getByTestId('param-effacer-exemples').click();
    await messageParametres('10 exemples supprimés');
    expect(await totalAccueil()).toBe('0');

    await page.getByTestId('bouton-parametres').click();
    await choisirFichier(page, 'Restaurer sauvegarde', chemin);
    const dialogue = page.getByRole('dialog', { name: 'Sauvegarde chiffrée AES-256-GCM' });
    expect(await dialogue.getByRole('heading').innerText()).toBe('Restaurer une sauvegarde chiffrée');
    await page.getByTestId('input-phrase-sauvegarde').fill('mauvaise phrase');
    await page.getByTestId('confirmer-sauvegarde').click();
    await dialogue.getByText('Phrase secrète incorrecte ou fichier de sauvegarde invalide.').waitFor({ timeout: 30000 });

    await page.getByTestId('input-phrase-sauvegarde').fill(PHRASE);
    await page.getByTestId('confirmer-sauvegarde').click();
    await messageParametres('Sauvegarde restaurée : 5 module(s), 10 fiche(s).');
    expect(await dialogue.count()).toBe(0);
    expect(await totalAccueil()).toBe('10');

    await page.getByTestId('nav-journal').click();
    expect(await page.getByTestId('table-journal').innerText()).toContain('RESTAURATION_SAUVEGARDE');
    await page.getByTestId('btn-verifier-journal').click();
    expect(await page.getByTestId('resultat-journal').innerText()).toMatch(/^Chaîne SHA-256 intacte/);
  });
});

describe('CSV d’un module', () => {
  it('exporte la liste, la réimporte, puis exporte la seule sélection', async () => {
    await ouvrirModule(page, 'module3');
    await page.getByTestId('liste-module3').waitFor();
    expect(await page.getByTestId('compteur-module3').innerText()).toBe('2 éléments (exemples)');
    const csv = await telecharger(page, () => page.getByTestId('csv-export-module3').click());
    expect(csv.nom).toMatch(/^module3-\d\d-\d\d-\d{4}\.csv$/);
    const texte = csv.octets.toString('utf8');
    expect(texte.startsWith('\uFEFFMatricule;Date arrivée;Nom et prénom;')).toBe(true);
    expect(texte.split('\r\n')).toHaveLength(3);
    await attendreMessage(page, `2 ligne(s) CSV exportée(s). Fichier « ${csv.nom} » téléchargé.`);

    await choisirFichier(page, 'Importer CSV', csv.chemin);
    await attendreMessage(page, '2 ligne(s) importée(s) depuis le fichier CSV.');
    await page.waitForFunction(() => document.querySelector('[data-testid="compteur-module3"]')?.textContent?.startsWith('4 éléments'));
    const liste = page.getByTestId('liste-module3');
    for (const ligne of texte.slice(1).split('\r\n').slice(1)) {
      const nom = ligne.split(';')[2];
      expect(await liste.getByText(nom, { exact: true }).count()).toBe(2);
    }

    await liste.getByRole('checkbox').nth(1).check();
    const selection = await telecharger(page, () => page.getByTestId('csv-export-selection-module3').click());
    expect(selection.octets.toString('utf8').split('\r\n')).toHaveLength(2);
    await attendreMessage(page, '1 ligne(s) CSV exportée(s).');
  });
});
