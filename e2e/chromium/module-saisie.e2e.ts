// Module screen in Chromium (no host), through the real shell and IndexedDB: form layout, validation,
// create and edit, drafts, delete, example records, date field.
import { beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { capture } from '../harness/chromium';
import { banc } from '../harness/demarrage';
import { attendreMessage, chargerExemples, erreurChamp, ouvrirModule, remplirReunion } from './outilsModule';

const b = banc({ largeur: 1366, hauteur: 900, capture: 'echec' });
let page: Page;
beforeAll(() => {
  page = b.page;
});

describe('formulaire', () => {
  it('sur une fenêtre large, les rangées de module1 font 22/22/22/34, 45/11/22/22 et 100 %', async () => {
    await ouvrirModule(page, 'module1');
    await page.getByTestId('ajouter-module1').click();
    const rangees = await page.evaluate(() =>
      Array.from(document.querySelectorAll('.talvor-form-rangee')).map((r) => {
        const largeur = r.getBoundingClientRect().width;
        return Array.from(r.querySelectorAll(':scope > .talvor-champ')).map((c) => {
          const b = c.getBoundingClientRect();
          return { pct: Math.round((b.width / largeur) * 100), haut: Math.round(b.top), libelle: c.querySelector('label')?.textContent };
        });
      }),
    );
    expect(rangees.map((r) => r.map((c) => c.pct))).toEqual([[22, 22, 22, 34], [45, 11, 22, 22], [100]]);
    expect(rangees.map((r) => r.map((c) => c.libelle))).toEqual([
      ['Réf. réunion *', 'Date réunion *', 'Type de réunion *', 'Animateur principal *'],
      ['Thème & passage *', 'Participants *', 'Offrande collectée (FCFA) *', 'Statut *'],
      ['Notes de réunion'],
    ]);
    for (const r of rangees) expect(new Set(r.map((c) => c.haut)).size).toBe(1);
    await capture(page, 'module1-formulaire-large');
  });

  it('refuse un champ obligatoire vide, une offrande négative et le 30/02/2026', async () => {
    await page.getByTestId('champ-theme_rencontre').fill('Persévérer');
    await page.getByTestId('champ-montant_verse').fill('-500');
    await page.getByTestId('champ-date_reunion').fill('30022026');
    expect(await page.getByTestId('champ-date_reunion').inputValue()).toBe('30/02/2026');
    await page.getByTestId('bouton-enregistrer').click();
    expect(await erreurChamp(page, 'date_reunion')).toBe("La date 30/02/2026 n'existe pas dans le calendrier.");
    expect(await erreurChamp(page, 'montant_verse')).toBe('Le champ « Offrande collectée » ne peut pas être négatif.');
    expect(await erreurChamp(page, 'conducteur_louange')).toBe('Le champ « Animateur principal » est obligatoire.');
    expect(await page.getByTestId('bouton-enregistrer').isVisible()).toBe(true);
    await capture(page, 'module1-formulaire-erreurs');
  });

  it('double-cliquer sur le mois le sélectionne ; le nombre se groupe hors focus', async () => {
    const date = page.getByTestId('champ-date_reunion');
    await date.fill('29/11/2026');
    const x = await date.evaluate((e: HTMLInputElement) => {
      const s = getComputedStyle(e);
      const ctx = document.createElement('canvas').getContext('2d')!;
      ctx.font = `${s.fontSize} ${s.fontFamily}`;
      return parseFloat(s.paddingLeft) + parseFloat(s.borderLeftWidth) + ctx.measureText('29/1').width;
    });
    await date.dblclick({ position: { x, y: 10 } });
    expect(await date.evaluate((e: HTMLInputElement) => [e.selectionStart, e.selectionEnd])).toEqual([3, 5]);
    const montant = page.getByTestId('champ-montant_verse');
    await montant.fill('1250000');
    await date.focus();
    expect(await montant.inputValue()).toBe('1 250 000');
    await montant.focus();
    expect(await montant.inputValue()).toBe('1250000');
  });
});

describe('enregistrements', () => {
  it('crée puis modifie une réunion ; elle survit au rechargement', async () => {
    await remplirReunion(page, 'Persévérer dans la prière');
    await page.getByTestId('champ-date_reunion').fill('29/11/2026');
    await page.getByTestId('bouton-enregistrer').click();
    await attendreMessage(page, 'Enregistrement créé avec succès.');
    const liste = page.getByTestId('liste-module1');
    await liste.getByText('Persévérer dans la prière').waitFor();

    await liste.getByTestId('modifier-ligne-module1').first().click();
    expect(await page.getByTestId('bouton-enregistrer').innerText()).toBe('Mettre à jour');
    await page.getByTestId('champ-theme_rencontre').fill('La paix dans les familles');
    await page.getByTestId('bouton-enregistrer').click();
    await attendreMessage(page, 'Modifications enregistrées.');
    await page.reload();
    await ouvrirModule(page, 'module1');
    await page.getByTestId('liste-module1').getByText('La paix dans les familles').waitFor();
    expect(await page.getByTestId('liste-module1').getByText('Persévérer dans la prière').count()).toBe(0);
  });

  it('après « Abandonner », le « + » suivant reprend le brouillon, même après rechargement', async () => {
    await page.getByTestId('ajouter-module1').click();
    await page.getByTestId('champ-theme_rencontre').fill('Veillée de Pentecôte');
    await page.getByTestId('btn-fermer-vue-module').click();
    await page.getByTestId('modal-protection-saisie').waitFor();
    await capture(page, 'module1-protection-saisie');
    await page.getByTestId('btn-abandonner-saisie').click();
    await page.getByTestId('liste-module1').waitFor();
    await page.getByTestId('ajouter-module1').click();
    expect(await page.getByTestId('champ-theme_rencontre').inputValue()).toBe('Veillée de Pentecôte');
    await page.reload();
    await ouvrirModule(page, 'module1');
    await page.getByTestId('ajouter-module1').click();
    expect(await page.getByTestId('champ-theme_rencontre').inputValue()).toBe('Veillée de Pentecôte');
    await page.getByTestId('btn-retour-vue-module').click();
  });

  it('supprime après confirmation, pas avant', async () => {
    await page.getByTestId('liste-module1').waitFor();
    const cases = page.getByTestId('liste-module1').getByRole('checkbox');
    await cases.nth(1).check();
    await page.getByRole('button', { name: 'Supprimer (1)' }).click();
    const dialogue = page.getByRole('dialog', { name: 'Confirmer la suppression' });
    expect(await dialogue.innerText()).toContain('Voulez-vous supprimer définitivement 1 élément(s) sélectionné(s) ? Cette opération est enregistrée dans le journal d\'audit SHA-256.');
    await dialogue.getByRole('button', { name: 'Annuler' }).click();
    expect(await page.getByTestId('liste-module1').getByText('La paix dans les familles').count()).toBe(1);
    await page.getByRole('button', { name: 'Supprimer (1)' }).click();
    await page.getByTestId('confirmer-suppression').click();
    await attendreMessage(page, '1 élément(s) supprimé(s) définitivement.');
    await page.getByText('Aucun élément enregistré dans Réunions hebdomadaires & Louange.').waitFor();
  });

  it('un exemple modifié perd son badge EXEMPLE ; la recherche ignore accents et casse', async () => {
    await chargerExemples(page);
    await ouvrirModule(page, 'module1');
    const liste = page.getByTestId('liste-module1');
    await liste.waitFor();
    expect(await page.getByTestId('compteur-module1').innerText()).toBe('2 éléments (exemples)');
    expect(await liste.getByText('EXEMPLE', { exact: true }).count()).toBe(2);
    await capture(page, 'module1-liste-exemples');

    await page.getByTestId('recherche-module1').fill('PERSEVERER');
    expect(await page.getByTestId('compteur-module1').innerText()).toBe('1 élément (exemples)');
    await liste.getByTestId('modifier-ligne-module1').click();
    await page.getByTestId('champ-theme_rencontre').fill('Persévérer dans la prière (Actes 2:42) — revu');
    await page.getByTestId('bouton-enregistrer').click();
    await attendreMessage(page, 'Modifications enregistrées.');
    // The search is kept on return to the list.
    expect(await page.getByTestId('recherche-module1').inputValue()).toBe('PERSEVERER');
    expect(await liste.getByText('EXEMPLE', { exact: true }).count()).toBe(0);
    await page.getByTestId('recherche-module1').fill('');
    expect(await liste.getByText('EXEMPLE', { exact: true }).count()).toBe(1);
    expect(await page.getByTestId('compteur-module1').innerText()).toBe('2 éléments');
  });

  it('la fiche détaillée montre la version et mène au WhatsApp', async () => {
    const liste = page.getByTestId('liste-module1');
    await liste.getByRole('button', { name: 'Ouvrir' }).first().click();
    const fiche = page.getByTestId('fiche-module1');
    expect(await fiche.getByRole('heading').first().innerText()).toMatch(/^Fiche Réunion de prière — VXQ-REU-00\d$/);
    expect(await fiche.innerText()).toMatch(/Version \d/);
    await capture(page, 'module1-fiche');
    // The WhatsApp address is answered inside the browser: nothing leaves the machine.
    const adresses: string[] = [];
    await page.context().route('https://wa.me/**', (r) => {
      adresses.push(r.request().url());
      return r.fulfill({ contentType: 'text/plain', body: 'ok' });
    });
    const [onglet] = await Promise.all([page.context().waitForEvent('page'), page.getByTestId('whatsapp-module1').click()]);
    await onglet.waitForLoadState();
    await onglet.close();
    const adresse = new URL(adresses[0]);
    expect(adresse.pathname).toBe('/');
    const texte = adresse.searchParams.get('text') ?? '';
    expect(texte.split('\n')[0]).toBe('*Groupe de prière Béthel — Réunion de prière*');
    expect(texte).toMatch(/\n- Offrande collectée : \d[\d ]* FCFA/);
    await attendreMessage(page, 'WhatsApp ouvert avec le récapitulatif de la fiche.');
    await page.getByTestId('btn-retour-vue-module').click();
    await liste.waitFor();
  });
});

describe('longue liste', () => {
  it('600 membres : rendu partiel, sélection de tous, tri, défilement retrouvé au retour de la fiche', async () => {
    await page.evaluate(async () => {
      const base = await new Promise<IDBDatabase>((ok, ko) => {
        const r = indexedDB.open('talvor_com_talvor_velisa');
        r.onsuccess = () => ok(r.result);
        r.onerror = () => ko(r.error);
      });
      await new Promise<void>((ok, ko) => {
        const t = base.transaction('membres_groupe', 'readwrite');
        for (let i = 0; i < 600; i++) {
          const instant = new Date(Date.UTC(2026, 0, 1) + i * 60000).toISOString();
          t.objectStore('membres_groupe').put({
            id: `m-${i}`, op_uuid: `op-${i}`, version_enregistrement: 1, cree_le: instant, modifie_le: instant,
            est_exemple: false, est_formation: false, code_membre: `MBR-${String(i).padStart(4, '0')}`,
            date_adhesion: '01/02/2026', nom_complet: `Frère Membre ${i}`, telephone: '+242 06 000 00 00',
            commission_service: 'Intercession', montant_attendu: 10000, montant_verse: (i * 37) % 10001,
            reste_a_payer: 0, statut: 'Actif', observations: '',
          });
        }
        t.oncomplete = () => ok();
        t.onerror = () => ko(t.error);
      });
      base.close();
    });
    await page.getByTestId('nav-accueil').click();
    await ouvrirModule(page, 'module3');
    const liste = page.getByTestId('liste-module3');
    await liste.waitFor();
    expect(await page.getByTestId('compteur-module3').innerText()).toBe('602 éléments');
    expect(await liste.locator('tbody tr[data-ligne]').count()).toBeLessThan(120);

    await liste.getByLabel('Tout sélectionner').check();
    await page.getByRole('button', { name: 'Supprimer (602)' }).waitFor();
    await liste.getByLabel('Tout sélectionner').uncheck();
    expect(await page.getByRole('button', { name: /^Supprimer \(/ }).count()).toBe(0);

    await liste.getByRole('button', { name: /^Cotisation versée/ }).click();
    expect(await liste.getByRole('button', { name: /^Cotisation versée/ }).innerText()).toBe('Cotisation versée [A-Z]');
    expect(await liste.locator('tbody tr[data-ligne]').first().innerText()).toContain('0 FCFA');

    await liste.hover();
    await page.mouse.wheel(0, 9000);
    // The wheel scroll settles over several frames and the windowed list redraws behind it: take the
    // row under the pointer once it has stayed the same for a few readings.
    const avant = await page.evaluate(async () => {
      const lire = () =>
        document.elementFromPoint(700, 500)?.closest('tr[data-ligne]')?.querySelector('td:nth-child(2)')?.textContent ?? '';
      let precedent = '';
      let stable = 0;
      for (let i = 0; i < 150 && stable < 5; i++) {
        await new Promise((r) => setTimeout(r, 60));
        const v = lire();
        stable = v !== '' && v === precedent ? stable + 1 : 0;
        precedent = v;
      }
      return precedent;
    });
    expect(avant).toMatch(/^MBR-\d{4}$/);
    await page.evaluate((code) => {
      const ligne = [...document.querySelectorAll('tr[data-ligne]')].find(
        (tr) => tr.querySelector('td:nth-child(2)')?.textContent === code,
      );
      ligne?.querySelector<HTMLButtonElement>('td:last-child button')?.click();
    }, avant);
    await page.getByTestId('fiche-module3').waitFor();
    await page.getByTestId('btn-retour-vue-module').click();
    await liste.waitFor();
    await page.waitForFunction((v) => {
      const l = document.elementFromPoint(700, 500)?.closest('tr[data-ligne]');
      return l?.querySelector('td:nth-child(2)')?.textContent === v;
    }, avant);

    await page.getByTestId('recherche-module3').fill('membre 599');
    expect(await page.getByTestId('compteur-module3').innerText()).toBe('1 élément');
    await page.getByTestId('nav-accueil').click();
    await ouvrirModule(page, 'module3');
    expect(await page.getByTestId('recherche-module3').inputValue()).toBe('membre 599');
    expect(await page.getByRole('button', { name: /^Cotisation versée/ }).innerText()).toBe('Cotisation versée [A-Z]');
  });
});
