// The shell in the real desktop window: first start, dashboard, lock, unlock; a restart asks for the PIN.
import { afterAll, describe, expect, it } from 'vitest';
import { Fenetre } from '../harness/fenetre';

let f: Fenetre | undefined;
let dossier = '';

afterAll(async () => {
  await f?.fermer();
  f?.supprimer();
});

const sel = (testId: string) => `[data-testid="${testId}"]`;

/** Types into a React-controlled field the way a user's input event does. */
async function saisir(fenetre: Fenetre, testId: string, valeur: string) {
  await fenetre.executer(
    `const el = document.querySelector(arguments[0]);
     const proto = el instanceof HTMLSelectElement ? HTMLSelectElement.prototype : HTMLInputElement.prototype;
     Object.getOwnPropertyDescriptor(proto, 'value').set.call(el, arguments[1]);
     el.dispatchEvent(new Event(el instanceof HTMLSelectElement ? 'change' : 'input', { bubbles: true }));`,
    [sel(testId), valeur],
  );
}

const cliquer = (fenetre: Fenetre, testId: string) =>
  fenetre.executer('document.querySelector(arguments[0]).click();', [sel(testId)]);

const texte = (fenetre: Fenetre, testId: string) =>
  fenetre.executer<string | null>('return document.querySelector(arguments[0])?.textContent ?? null;', [sel(testId)]);

describe('shell dans la fenêtre de bureau', () => {
  it('première mise en service → tableau de bord → verrouillage → déverrouillage', async () => {
    f = await Fenetre.ouvrir();
    dossier = f.dossier;
    await f.attendre(`document.querySelector('${sel('ecran-initialisation')}')`, 30000);
    expect(await f.executer<boolean>('return !!window.talvorHote;')).toBe(true);
    await saisir(f, 'init-identifiant', 'Admin01');
    await saisir(f, 'init-pin', '123456');
    await cliquer(f, 'init-creer');
    await f.attendre(`document.querySelector('${sel('accueil')}')`, 60000);
    expect(await texte(f, 'kpi-total-fiches')).toBe('0');

    await cliquer(f, 'bouton-verrouiller');
    await f.attendre(`document.querySelector('${sel('ecran-verrouillage')}')`);
    expect(await texte(f, 'raison-verrouillage')).toBe('Session verrouillée manuellement.');
    await saisir(f, 'verrou-compte', 'admin01');
    await saisir(f, 'verrou-pin', '123456');
    await cliquer(f, 'btn-deverrouiller');
    await f.attendre(`document.querySelector('${sel('accueil')}')`, 60000);
  });

  it('un redémarrage de l’application redemande le PIN', async () => {
    await f?.fermer();
    f = await Fenetre.ouvrir({ dossier });
    await f.attendre(`document.querySelector('${sel('ecran-verrouillage')}')`, 30000);
    expect(await texte(f, 'raison-verrouillage')).toBe('Saisissez votre code PIN à 6 chiffres pour accéder à vos données locales.');
    await f.capture('fenetre-verrouillage');
  });
});
