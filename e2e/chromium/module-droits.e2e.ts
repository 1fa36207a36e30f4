// Rights on the module screen in Chromium: a reader only reads, an operator writes but never deletes.
import { beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { capture } from '../harness/chromium';
import { banc } from '../harness/demarrage';
import { ajouterCompte } from './outilsShell';
import { chargerExemples, ouvrirModule } from './outilsModule';

const b = banc({
  largeur: 1366,
  hauteur: 900,
  capture: 'echec-droits',
  preparer: async (p) => {
    await chargerExemples(p);
    await ajouterCompte(p, 'lecteur1', 'lecteur', '246810');
    await ajouterCompte(p, 'operateur1', 'operateur', '135790');
  },
});
let page: Page;
beforeAll(() => {
  page = b.page;
});

async function entrerComme(identifiant: string, pin: string) {
  await page.getByTestId('bouton-verrouiller').click();
  await page.getByTestId('ecran-verrouillage').waitFor();
  await page.reload();
  await page.getByTestId('verrou-compte').selectOption(identifiant);
  await page.getByTestId('verrou-pin').fill(pin);
  await page.getByTestId('btn-deverrouiller').click();
  await page.getByTestId('accueil').waitFor({ timeout: 60000 });
}

describe('droits', () => {
  it('un lecteur ne voit ni « + », ni crayon, ni suppression, et l’en-tête dit « Lecture seule »', async () => {
    await entrerComme('lecteur1', '246810');
    await ouvrirModule(page, 'module3');
    const liste = page.getByTestId('liste-module3');
    await liste.waitFor();
    expect(await page.getByTestId('compteur-module3').innerText()).toBe('2 éléments (exemples) · Lecture seule');
    expect(await page.getByTestId('ajouter-module3').count()).toBe(0);
    expect(await liste.getByTestId('modifier-ligne-module3').count()).toBe(0);
    expect(await page.getByTestId('csv-import-module3').count()).toBe(0);
    expect(await page.getByTestId('csv-export-module3').isEnabled()).toBe(true);
    await liste.getByRole('checkbox').nth(1).check();
    expect(await page.getByRole('button', { name: /^Supprimer/ }).count()).toBe(0);
    await liste.getByRole('button', { name: 'Ouvrir' }).first().click();
    await page.getByTestId('fiche-module3').waitFor();
    expect(await page.getByTestId('modifier-fiche-module3').count()).toBe(0);
    expect(await page.getByTestId('supprimer-fiche-module3').count()).toBe(0);
    await capture(page, 'module3-fiche-lecteur');
    await page.getByTestId('btn-fermer-vue-module').click();
  });

  it('un opérateur crée et modifie, sans jamais de suppression', async () => {
    await entrerComme('operateur1', '135790');
    await ouvrirModule(page, 'module2');
    const liste = page.getByTestId('liste-module2');
    await liste.waitFor();
    expect(await page.getByTestId('compteur-module2').innerText()).toBe('2 éléments (exemples)');
    await liste.getByRole('checkbox').nth(1).check();
    expect(await page.getByRole('button', { name: /^Supprimer/ }).count()).toBe(0);
    await liste.getByTestId('modifier-ligne-module2').first().click();
    await page.getByTestId('champ-sentinelle_assignee').fill('Cellule Anne');
    await page.getByTestId('bouton-enregistrer').click();
    await page.getByTestId('message-info-module').getByText('Modifications enregistrées.').waitFor();
    await liste.getByText('Cellule Anne').waitFor();
    await liste.getByRole('button', { name: 'Ouvrir' }).first().click();
    await page.getByTestId('modifier-fiche-module2').waitFor();
    expect(await page.getByTestId('supprimer-fiche-module2').count()).toBe(0);
  });
});
