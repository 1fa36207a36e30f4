// Steps shared by the shell's Chromium scenarios.
import type { Page } from 'playwright-core';

export async function premierDemarrage(page: Page, identifiant = 'Admin01', pin = '123456', structure = 'Groupe de prière Béthel') {
  await page
    .getByTestId('ecran-initialisation')
    .waitFor({ timeout: 20000 })
    .catch(async () => {
      throw new Error(`Écran de première mise en service absent ; la page montre : ${(await page.locator('body').innerText()).slice(0, 300)}`);
    });
  await page.getByTestId('init-identifiant').fill(identifiant);
  await page.getByTestId('init-pin').fill(pin);
  await page.getByTestId('init-etape-2').click();
  await page.getByTestId('init-structure').fill(structure);
  await page.getByTestId('init-creer').click();
  await page.getByTestId('accueil').waitFor({ timeout: 60000 });
}

export async function deverrouiller(page: Page, identifiant: string, pin: string) {
  const compte = page.getByTestId('verrou-compte');
  if ((await compte.evaluate((el) => el.tagName)) === 'SELECT') {
    const valeur = await compte.evaluate(
      (el, id) => [...(el as HTMLSelectElement).options].find((o) => o.value.toLowerCase() === id.toLowerCase())?.value ?? id,
      identifiant,
    );
    await compte.selectOption(valeur);
  } else await compte.fill(identifiant);
  await page.getByTestId('verrou-pin').fill(pin);
  await page.getByTestId('btn-deverrouiller').click();
  await page.getByTestId('accueil').waitFor({ timeout: 60000 });
}

/** Adds an account straight into the page's database, hashed as the page hashes PINs. */
export async function ajouterCompte(page: Page, identifiant: string, role: string, pin: string) {
  await page.evaluate(
    async ({ identifiant, role, pin }) => {
      const sel = Array.from(crypto.getRandomValues(new Uint8Array(16)), (o) => o.toString(16).padStart(2, '0')).join('');
      const cle = await crypto.subtle.importKey('raw', new TextEncoder().encode(pin), 'PBKDF2', false, ['deriveBits']);
      const octets = new Uint8Array(sel.match(/../g)!.map((h) => parseInt(h, 16)));
      const bits = await crypto.subtle.deriveBits({ name: 'PBKDF2', hash: 'SHA-256', salt: octets, iterations: 600000 }, cle, 256);
      const hash = Array.from(new Uint8Array(bits), (o) => o.toString(16).padStart(2, '0')).join('');
      const base = await new Promise<IDBDatabase>((ok, ko) => {
        const r = indexedDB.open('talvor_com_talvor_velisa');
        r.onsuccess = () => ok(r.result);
        r.onerror = () => ko(r.error);
      });
      await new Promise<void>((ok, ko) => {
        const t = base.transaction('comptes', 'readwrite');
        t.objectStore('comptes').put({
          id: crypto.randomUUID(),
          identifiant,
          nom_affiche: identifiant,
          nom_complet: identifiant,
          role,
          sel_hex: sel,
          pin_hash_hex: hash,
          actif: true,
          cree_le: new Date().toISOString(),
        });
        t.oncomplete = () => ok();
        t.onerror = () => ko(t.error);
      });
      base.close();
    },
    { identifiant, role, pin },
  );
}

export const classesRacine = (page: Page) => page.evaluate(() => document.documentElement.className);
export const themeRacine = (page: Page) => page.evaluate(() => document.documentElement.getAttribute('data-theme'));
