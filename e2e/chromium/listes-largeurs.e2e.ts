// The five module lists with 40 records each, as a secretary and a treasurer see them: at 1200 × 800,
// 1366 × 768, 1920 × 1080 and on a 390-px phone no column hides what tells two rows apart (measured
// in the engine, character by character), headings are whole, the actions column is as wide as its
// buttons; the cash box's totals come with their split into money in and out (phone, viewer, PDF).
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { capture } from '../harness/chromium';
import { banc } from '../harness/demarrage';
import { chargerExemples, ouvrirModule } from './outilsModule';
import { ecrireFiches, mesurerListe, remplirListes, type Mesures } from './outilsListes';
import { changerTaille } from './taille';

const b = banc({
  largeur: 1200,
  hauteur: 800,
  capture: 'echec-listes',
  preparer: async (p) => {
    await chargerExemples(p);
    await remplirListes(p);
  },
});
let page: Page;
const dossier = mkdtempSync(join(tmpdir(), 'talvor-pdf-'));
beforeAll(() => {
  page = b.page;
});
afterAll(() => rmSync(dossier, { recursive: true, force: true }));

const MODULES = ['module1', 'module2', 'module3', 'module4', 'module5'] as const;

/** Reads, in the engine, what each data cell of the list really shows. */
function mesurer(id: string): Promise<Mesures> {
  return page.evaluate(mesurerListe, id);
}

async function verifierListe(id: string, telephone: boolean) {
  const m = await mesurer(id);
  expect(m.lignes).toBeGreaterThanOrEqual(20);
  expect(m.confondues, id).toEqual([]);
  expect(m.entetesCoupees, id).toEqual([]);
  if (telephone) expect(m.referencesCoupees, id).toEqual([]);
  else {
    // The wide list keeps its reference whole, and the actions column hugs its two buttons.
    expect(m.referencesCoupees, id).toEqual([]);
    expect(m.margeActions).not.toBeNull();
    expect(m.margeActions!).toBeLessThanOrEqual(24);
    // The whole table fits its frame: no sideways scroll, the sticky actions cover no column.
    expect(m.debordement, `${id} ${m.largeurs.join(' ')}`).toBeLessThanOrEqual(0);
  }
}

/** Sorts twice by the column whose heading reads `libelle`, so that it carries " [Z-A]". */
async function trierZA(id: string, libelle: string) {
  const bouton = page.getByTestId(`liste-${id}`).locator('thead th button', { hasText: libelle });
  await bouton.click();
  await bouton.click();
  await page.getByTestId(`liste-${id}`).locator('thead th', { hasText: `${libelle} [Z-A]` }).waitFor();
}

describe('colonnes des listes, 40 fiches par module', () => {
  it.each([
    [1200, 800],
    [1366, 768],
    [1920, 1080],
  ])('à %i × %i, aucune colonne ne cache ce qui distingue deux lignes', async (largeur, hauteur) => {
    await changerTaille(page, { width: largeur, height: hauteur });
    for (const id of MODULES) {
      await ouvrirModule(page, id);
      await page.getByTestId(`liste-${id}`).locator('tbody tr[data-ligne]').first().waitFor();
      await verifierListe(id, false);
      if (largeur !== 1920) await capture(page, `liste-${id}-${largeur}x${hauteur}`);
    }
  });

  it('le tri « [Z-A] » reste sur la ligne de son libellé ; « Titre de l’enseignement » entier', async () => {
    await changerTaille(page, { width: 1200, height: 800 });
    await ouvrirModule(page, 'module4');
    await trierZA('module4', "Titre de l'enseignement");
    await verifierListe('module4', false);
    await ouvrirModule(page, 'module3');
    await trierZA('module3', 'Cotisation versée');
    await verifierListe('module3', false);
  });

  it('la cellule collante des actions prend la couleur de la ligne choisie ou survolée', async () => {
    await changerTaille(page, { width: 1200, height: 800 });
    await ouvrirModule(page, 'module1');
    const lignes = page.getByTestId('liste-module1').locator('tbody tr[data-ligne]');
    /** The colour drawn in the cell's padding, left of its content: the cell's own background. */
    const fond = async (ligne: number, cellule: 'donnee' | 'actions'): Promise<number[]> => {
      const td = lignes.nth(ligne).locator(cellule === 'actions' ? 'td.talvor-module-col-actions' : 'td:nth-child(3)');
      const r = (await td.boundingBox())!;
      const png = await page.screenshot({ clip: { x: r.x + 2, y: r.y + 4, width: 1, height: 1 } });
      return page.evaluate(async (b64) => {
        const img = new Image();
        img.src = `data:image/png;base64,${b64}`;
        await img.decode();
        const toile = document.createElement('canvas');
        toile.width = toile.height = 1;
        const ctx = toile.getContext('2d')!;
        ctx.drawImage(img, 0, 0);
        return [...ctx.getImageData(0, 0, 1, 1).data.slice(0, 3)];
      }, png.toString('base64'));
    };
    // Blending may round a channel one way or the other.
    const ecart = (a: number[], b: number[]) => Math.max(...a.map((x, i) => Math.abs(x - b[i])));
    await page.mouse.move(0, 0);
    const ordinaire = await fond(1, 'actions');
    expect(ecart(ordinaire, await fond(1, 'donnee'))).toBeLessThanOrEqual(2);
    await lignes.nth(1).locator('input[type="checkbox"]').check();
    await page.mouse.move(0, 0);
    expect(ecart(await fond(1, 'actions'), ordinaire)).toBeGreaterThan(4);
    expect(ecart(await fond(1, 'actions'), await fond(1, 'donnee'))).toBeLessThanOrEqual(2);
    await lignes.nth(1).locator('input[type="checkbox"]').uncheck();
    await lignes.nth(2).locator('td:nth-child(3)').hover();
    expect(ecart(await fond(2, 'actions'), ordinaire)).toBeGreaterThan(4);
    expect(ecart(await fond(2, 'actions'), await fond(2, 'donnee'))).toBeLessThanOrEqual(2);
    await page.mouse.move(0, 0);
  });

  it('au téléphone (390 × 844), la référence se lit entière, les lignes restent distinctes', async () => {
    await changerTaille(page, { width: 390, height: 844 });
    for (const id of MODULES) {
      await ouvrirModule(page, id);
      await page.getByTestId(`liste-${id}`).locator('tbody tr[data-ligne]').first().waitFor();
      await verifierListe(id, true);
      await capture(page, `liste-${id}-390x844`);
    }
    await ouvrirModule(page, 'module3');
    expect((await page.getByTestId('liste-module3').locator('thead th').allInnerTexts()).map((t) => t.trim())).toEqual(['', 'Matricule', 'Cotisation', 'Statut', '']);
  });
});

describe('caisse : entrées et sorties sous la ligne de totaux', () => {
  const REPARTITION = 'Entrées : 18 500 FCFA · Sorties : 35 000 FCFA · Solde : -16 500 FCFA';

  beforeAll(async () => {
    const base = { date_mouvement: '01/12/2026', beneficiaire_donateur: 'Essai trésorier', mode_paiement: 'Espèces', statut: 'Validée' };
    await ecrireFiches(page, {
      caisse_velisa: [
        { ...base, numero_piece: 'CAI-ESS-1', type_mouvement: 'Entrée (Offrande / Don)', categorie_caisse: 'Offrande réunion', montant_mvt: 18500 },
        { ...base, numero_piece: 'CAI-ESS-2', type_mouvement: 'Sortie (Dépense / Aide)', categorie_caisse: 'Entraide malade', montant_mvt: 25000 },
        { ...base, numero_piece: 'CAI-ESS-3', type_mouvement: 'Sortie (Dépense / Aide)', categorie_caisse: 'Sonorisation & Chaises', montant_mvt: 10000 },
      ],
    });
  });

  it('au téléphone : « Total (3) 53 500 FCFA » puis la ligne des sens', async () => {
    await changerTaille(page, { width: 390, height: 844 });
    await ouvrirModule(page, 'module1');
    await ouvrirModule(page, 'module5');
    await page.getByTestId('recherche-module5').fill('Essai trésorier');
    expect(await page.getByTestId('ligne-totaux-module5').innerText()).toMatch(/^\s*Total \(3\)\s+53 500 FCFA\s*$/);
    expect((await page.getByTestId('ligne-repartition-module5').innerText()).trim()).toBe(REPARTITION);
    await capture(page, 'caisse-repartition-390x844');
  });

  it('les indicateurs disent quand ils laissent les exemples de côté', async () => {
    await page.getByTestId('recherche-module5').fill('');
    expect(await page.getByTestId('indicateur-exemples-exclus-module5').count()).toBe(4);
    expect(await page.getByTestId('indicateur-exemples-exclus-module5').first().innerText()).toBe('(exemples exclus)');
    await page.getByTestId('recherche-module5').fill('CAI-VXQ');
    expect(await page.getByTestId('indicateur-exemples-exclus-module5').count()).toBe(0);
    await page.getByTestId('recherche-module5').fill('Essai trésorier');
    expect(await page.getByTestId('indicateur-exemples-exclus-module5').count()).toBe(0);
  });

  it('dans le visualiseur et le PDF de la liste : même ligne sous « TOTAL (3) »', async () => {
    await changerTaille(page, { width: 1200, height: 800 });
    await page.getByTestId('liste-module5').waitFor();
    await page.getByTestId('apercu-module5').click();
    await page.getByTestId('visualiseur-a4-interne').waitFor();
    const pied = page.getByTestId('apercu-feuille-a4').locator('tfoot');
    expect(await pied.innerText()).toContain('TOTAL (3)');
    expect((await page.getByTestId('ligne-repartition-a4').innerText()).trim()).toBe(REPARTITION);
    await capture(page, 'caisse-repartition-visualiseur', false);
    const attente = page.waitForEvent('download');
    await page.getByTestId('apercu-telecharger-pdf').click();
    const telechargement = await attente;
    const chemin = join(dossier, telechargement.suggestedFilename());
    await telechargement.saveAs(chemin);
    const texte = execFileSync('pdftotext', [chemin, '-']).toString().replace(/[ \t]+/g, ' ');
    expect(texte).toContain('TOTAL (3)');
    expect(texte).toContain('53 500 FCFA');
    expect(texte).toContain(REPARTITION);
    await page.keyboard.press('Escape');
  });
});
