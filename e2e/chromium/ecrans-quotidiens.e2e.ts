// Daily screens at the sizes the group's PCs and phones have (1200×800, 1366×768, 390×844): the
// team screen, the backup dialogs and the record form keep every text whole. Screenshots of each
// are kept in e2e/artifacts for a look.
import { beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { capture } from '../harness/chromium';
import { banc } from '../harness/demarrage';
import { ouvrirModule } from './outilsModule';
import { changerTaille } from './taille';

const TAILLES = [
  { nom: '1200x800', width: 1200, height: 800 },
  { nom: '1366x768', width: 1366, height: 768 },
  { nom: '390x844', width: 390, height: 844 },
] as const;

const b = banc({ largeur: 1200, hauteur: 800, capture: 'echec-quotidien' });
let page: Page;
beforeAll(() => {
  page = b.page;
});

/** Elements (by selector) whose text does not fit their box: their texts. */
function textesCoupes(p: Page, selecteur: string): Promise<string[]> {
  return p.evaluate(
    (s) =>
      Array.from(document.querySelectorAll<HTMLElement>(s))
        .filter((e) => e.offsetParent !== null && (e.scrollWidth > e.clientWidth + 1 || e.scrollHeight > e.clientHeight + 1))
        .map((e) => e.textContent ?? ''),
    selecteur,
  );
}

/** Lists whose longest option is wider than the room the box gives its text. */
function listesCoupees(p: Page, racine: string): Promise<string[]> {
  return p.evaluate((r) => {
    const contexte = document.createElement('canvas').getContext('2d')!;
    return Array.from(document.querySelectorAll<HTMLSelectElement>(`${r} select`))
      .filter((s) => s.offsetParent !== null)
      .filter((s) => {
        const cs = getComputedStyle(s);
        contexte.font = `${cs.fontWeight} ${cs.fontSize} ${cs.fontFamily}`;
        const plusLongue = Math.max(...Array.from(s.options).map((o) => contexte.measureText(o.text).width));
        // The list's arrow takes about 16 px beside the padding.
        return plusLongue > s.clientWidth - parseFloat(cs.paddingLeft) - parseFloat(cs.paddingRight) - 16;
      })
      .map((s) => s.getAttribute('aria-label') ?? s.getAttribute('data-testid') ?? s.id);
  }, racine);
}

/** Buttons of `racine` that stick out of the card that holds them. */
function boutonsDebordants(p: Page, racine: string): Promise<string[]> {
  return p.evaluate(
    (r) =>
      Array.from(document.querySelectorAll<HTMLElement>(`${r} button`))
        .filter((bouton) => bouton.offsetParent !== null)
        .filter((bouton) => {
          const cadre = bouton.closest('.talvor-carte')?.getBoundingClientRect();
          const b = bouton.getBoundingClientRect();
          return cadre !== undefined && (b.right > cadre.right + 0.5 || b.left < cadre.left - 0.5);
        })
        .map((bouton) => bouton.textContent ?? ''),
    racine,
  );
}

async function allerA(p: Page, testIdNav: string, libelleTiroir: string) {
  const nav = p.getByTestId(testIdNav);
  if (await nav.isVisible()) await nav.click();
  else {
    await p.getByTestId('bouton-menu-mobile').click();
    await p.getByTestId('drawer-modules').getByText(libelleTiroir, { exact: true }).click();
  }
}

describe('écran Équipe', () => {
  it('création : ligne de progression, invitation amenée à la vue avec son avis de partage arrêté ; rien de coupé aux trois tailles', async () => {
    await allerA(page, 'nav-equipe', 'Équipe & Wi-Fi');
    await page.getByTestId('ecran-equipe').waitFor();
    await page.getByTestId('collab-nom').fill('Jean-Baptiste Kabila Mwamba');
    await page.getByTestId('collab-id').fill('jean');
    await page.getByTestId('collab-pin').fill('123456');
    await page.getByTestId('collab-mdp').fill('secret-1');
    await page.getByTestId('btn-creer-collab').click();
    await page.getByTestId('bloc-invitation').waitFor({ timeout: 30000 });
    await page.waitForFunction(() => !document.querySelector('[data-testid="progression-equipe"]'));
    // The new invitation is brought into view (the smooth scroll ends with its top on screen).
    await page.waitForFunction(() => {
      const h = document.querySelector('[data-testid="bloc-invitation"]')!.getBoundingClientRect();
      return h.top >= 0 && h.top < window.innerHeight / 2;
    });
    await page.getByTestId('invitation-partage-arrete').waitFor();
    expect(await page.getByTestId('btn-activer-partage-invitation').textContent()).toBe('Activer le partage Wi-Fi local');

    for (const t of TAILLES) {
      await changerTaille(page, { width: t.width, height: t.height });
      await page.getByTestId('ecran-equipe').waitFor();
      expect(await textesCoupes(page, '[data-testid="ecran-equipe"] .talvor-badge')).toEqual([]);
      expect(await textesCoupes(page, '[data-testid="ecran-equipe"] h2')).toEqual([]);
      expect(await boutonsDebordants(page, '[data-testid="ecran-equipe"]')).toEqual([]);
      expect(await listesCoupees(page, '[data-testid="ecran-equipe"]')).toEqual([]);
      const tailleCode = await page.getByTestId('input-rejoindre-code').evaluate((e) => e.getBoundingClientRect().height);
      expect(tailleCode).toBeGreaterThanOrEqual(40);
      await capture(page, `equipe-${t.nom}`);
      await page.getByTestId('bloc-invitation').scrollIntoViewIfNeeded();
      await capture(page, `equipe-invitation-${t.nom}`, false);
    }
    await changerTaille(page, { width: 1200, height: 800 });
  }, 90000);
});

describe('sauvegardes', () => {
  it('dialogues d’export, de restauration (fichier nommé, avertissement) et de vérification, aux trois tailles ; boutons fichier sans texte du moteur', async () => {
    await changerTaille(page, { width: 1200, height: 800 });
    await page.getByTestId('bouton-parametres').click();
    const boutons = await page.evaluate(() =>
      Array.from(document.querySelectorAll<HTMLInputElement>('.talvor-btn-fichier input[type="file"]')).map((entree) => {
        const b = entree.closest('label')!.getBoundingClientRect();
        const touche = document.elementFromPoint(b.left + b.width / 2, b.top + b.height / 2);
        return { libelle: entree.closest('label')!.textContent, pointeur: getComputedStyle(entree).pointerEvents, touche: touche === entree };
      }),
    );
    expect(boutons.map((x) => x.libelle)).toEqual(expect.arrayContaining(['Restaurer sauvegarde', 'Vérifier une sauvegarde']));
    for (const x of boutons) expect(x).toMatchObject({ pointeur: 'none', touche: false });

    const fichier = { name: 'vxq-sauvegarde-1796151333262.talvor.json', mimeType: 'application/json', buffer: Buffer.from('{}') };
    const dialogues: [string, () => Promise<void>][] = [
      ['export', () => page.getByTestId('btn-exporter-sauvegarde').click()],
      ['restauration', () => page.getByTestId('input-restaurer-sauvegarde').setInputFiles(fichier)],
      ['verification', () => page.getByTestId('input-verifier-sauvegarde').setInputFiles(fichier)],
    ];
    for (const [nom, ouvrir] of dialogues) {
      await ouvrir();
      const dialogue = page.getByTestId('modal-sauvegarde');
      await dialogue.waitFor();
      if (nom !== 'export') {
        expect(await page.getByTestId('fichier-sauvegarde-choisi').textContent()).toMatch(/^Fichier choisi : vxq-sauvegarde-1796151333262\.talvor\.json \(sauvegarde du /);
      }
      expect(await page.getByTestId('avertissement-restauration').count()).toBe(nom === 'restauration' ? 1 : 0);
      for (const t of TAILLES) {
        await changerTaille(page, { width: t.width, height: t.height });
        const boite = await dialogue.boundingBox();
        expect(boite!.x).toBeGreaterThanOrEqual(0);
        expect(boite!.x + boite!.width).toBeLessThanOrEqual(t.width);
        expect(boite!.width).toBeLessThanOrEqual(460);
        await capture(page, `sauvegarde-${nom}-${t.nom}`, false);
      }
      await changerTaille(page, { width: 1200, height: 800 });
      await dialogue.getByRole('button', { name: 'Annuler' }).click();
      await dialogue.waitFor({ state: 'detached' });
    }
  }, 60000);
});

describe('formulaire de caisse', () => {
  it('libellés, options et mois/année du calendrier entiers à 1200 px et sur un téléphone', async () => {
    await page.evaluate(() => window.dispatchEvent(new Event('talvor-back')));
    for (const t of [TAILLES[0], TAILLES[2]]) {
      await changerTaille(page, { width: t.width, height: t.height });
      for (const module of ['module5', 'module3']) {
        await ouvrirModule(page, module);
        await page.getByTestId(`ajouter-${module}`).click();
        const formulaire = '.talvor-module-formulaire';
        await page.locator(formulaire).waitFor();
        expect(await textesCoupes(page, `${formulaire} .talvor-champ-tete label`)).toEqual([]);
        expect(await listesCoupees(page, formulaire)).toEqual([]);
        // Telephone boxes show their whole example.
        const telephones = await page.evaluate(() =>
          Array.from(document.querySelectorAll<HTMLInputElement>('.talvor-module-formulaire input[type="tel"]')).filter((e) => {
            const contexte = document.createElement('canvas').getContext('2d')!;
            const cs = getComputedStyle(e);
            contexte.font = `${cs.fontWeight} ${cs.fontSize} ${cs.fontFamily}`;
            return contexte.measureText(e.placeholder).width > e.clientWidth - parseFloat(cs.paddingLeft) - parseFloat(cs.paddingRight);
          }).length,
        );
        expect(telephones).toBe(0);
        await capture(page, `formulaire-${module}-${t.nom}`);
        await page.locator(`${formulaire} .talvor-champ-date-bouton`).first().click();
        const calendrier = page.locator('.talvor-calendrier');
        await calendrier.waitFor();
        await calendrier.getByLabel('Mois').selectOption({ label: 'Septembre' });
        expect(await listesCoupees(page, '.talvor-calendrier')).toEqual([]);
        await capture(page, `calendrier-${module}-${t.nom}`, false);
        await calendrier.getByRole('button', { name: 'Fermer' }).click();
        await page.evaluate(() => window.dispatchEvent(new Event('talvor-back')));
        await page.getByTestId(`ajouter-${module}`).waitFor();
      }
    }
    await changerTaille(page, { width: 1200, height: 800 });
  }, 90000);
});

describe('démarrage', () => {
  it('l’écran de chargement (logo et texte) se peint avant qu’un script du paquet ne soit arrivé', async () => {
    const onglet = await b.session.contexte().newPage();
    // The bundle never arrives: what shows is index.html alone.
    await onglet.route(/\/assets\/.*\.(js|css)$/, (r) => r.abort());
    await onglet.goto(b.serveur.url);
    const chargement = onglet.locator('.talvor-chargement');
    await chargement.waitFor();
    expect(await chargement.textContent()).toBe('Chargement de TALVOR Velisa Pro...');
    const vue = await onglet.evaluate(() => {
      const e = document.querySelector<HTMLElement>('.talvor-chargement')!;
      const img = e.querySelector('img')!;
      return { hauteur: e.getBoundingClientRect().height, fenetre: window.innerHeight, centre: getComputedStyle(e).justifyContent, logo: img.complete && img.naturalWidth > 0 };
    });
    expect(vue).toEqual({ hauteur: vue.fenetre, fenetre: vue.fenetre, centre: 'center', logo: true });
    await capture(onglet, 'demarrage-chargement', false);
    await onglet.close();
  });
});
