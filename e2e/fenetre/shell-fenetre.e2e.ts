// The shell in the real desktop window: first start, dashboard, lock, unlock; a restart asks for the PIN.
import { afterAll, describe, expect, it } from 'vitest';
import { premierDemarrageFenetre } from '../harness/demarrage';
import { Fenetre, parTestId as sel } from '../harness/fenetre';

let f: Fenetre | undefined;
let dossier = '';

afterAll(async () => {
  await f?.fermer();
  f?.supprimer();
});

const cliquer = (fenetre: Fenetre, testId: string) =>
  fenetre.executer('document.querySelector(arguments[0]).click();', [sel(testId)]);

describe('shell dans la fenêtre de bureau', () => {
  it('première mise en service → tableau de bord → verrouillage → déverrouillage', async () => {
    f = await Fenetre.ouvrir();
    dossier = f.dossier;
    await premierDemarrageFenetre(f);
    expect(await f.executer<boolean>('return !!window.talvorHote;')).toBe(true);
    expect(await f.texte(sel('kpi-total-fiches'))).toBe('0');

    await cliquer(f, 'bouton-verrouiller');
    await f.attendre(`document.querySelector('${sel('ecran-verrouillage')}')`);
    expect(await f.texte(sel('raison-verrouillage'))).toBe('Session verrouillée manuellement.');
    await f.saisir(sel('verrou-compte'), 'admin01');
    await f.saisir(sel('verrou-pin'), '123456');
    await cliquer(f, 'btn-deverrouiller');
    await f.attendre(`document.querySelector('${sel('accueil')}')`, 60000);
  });

  it('un redémarrage de l’application redemande le PIN', async () => {
    await f?.fermer();
    f = await Fenetre.ouvrir({ dossier });
    await f.attendre(`document.querySelector('${sel('ecran-verrouillage')}')`, 30000);
    expect(await f.texte(sel('raison-verrouillage'))).toBe('Saisissez votre code PIN à 6 chiffres pour accéder à vos données locales.');
    await f.capture('fenetre-verrouillage');
  });
});
