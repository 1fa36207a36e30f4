// Keyboard and pointer typing in the desktop window's web view: a Tab into a filled offering selects it
// so 20000 replaces it, and retyping the month of a finished date changes the month only.
import { afterAll, describe, expect, it } from 'vitest';
import { premierDemarrageFenetre } from '../harness/demarrage';
import { Fenetre, parTestId as sel } from '../harness/fenetre';

let f: Fenetre | undefined;

afterAll(async () => {
  await f?.fermer();
  f?.supprimer();
});

const TAB = '\uE004';
const touches = (texte: string) => [...texte].flatMap((t) => [{ type: 'keyDown', value: t }, { type: 'keyUp', value: t }]);
const clavier = (fenetre: Fenetre, texte: string) =>
  fenetre.commande('POST', '/actions', { actions: [{ type: 'key', id: 'clavier', actions: touches(texte) }] });

/** Double-click inside `selecteur`, just after the text `avant` (offsets count from the box's centre). */
async function doubleClicApres(fenetre: Fenetre, selecteur: string, avant: string) {
  const { x, y } = await fenetre.executer<{ x: number; y: number }>(
    `const e = document.querySelector(arguments[0]);
     const s = getComputedStyle(e);
     const ctx = document.createElement('canvas').getContext('2d');
     ctx.font = s.fontWeight + ' ' + s.fontSize + ' ' + s.fontFamily;
     const b = e.getBoundingClientRect();
     return { x: Math.round(b.left + parseFloat(s.paddingLeft) + parseFloat(s.borderLeftWidth) + ctx.measureText(arguments[1]).width + 3), y: Math.round(b.top + b.height / 2) };`,
    [selecteur, avant],
  );
  const clic = [
    { type: 'pointerDown', button: 0 },
    { type: 'pointerUp', button: 0 },
  ];
  await fenetre.commande('POST', '/actions', {
    actions: [{ type: 'pointer', id: 'souris', parameters: { pointerType: 'mouse' }, actions: [{ type: 'pointerMove', x, y, origin: 'viewport' }, ...clic, ...clic] }],
  });
}

const valeur = (fenetre: Fenetre, cle: string) =>
  fenetre.executer<[string, number, number]>('const e = document.querySelector(arguments[0]); return [e.value, e.selectionStart, e.selectionEnd];', [sel(`champ-${cle}`)]);

describe('saisie au clavier dans la fenêtre de bureau', () => {
  it('Tab dans l’offrande 18 500 puis 20000 ; le mois de 29/11/2026 retapé en 12', async () => {
    f = await Fenetre.ouvrir();
    await premierDemarrageFenetre(f);
    await f.executer('document.querySelector(arguments[0]).click();', [sel('nav-module1')]);
    await f.attendre(`document.querySelector('${sel('ajouter-module1')}')`);
    await f.executer('document.querySelector(arguments[0]).click();', [sel('ajouter-module1')]);
    await f.attendre(`document.querySelector('${sel('champ-montant_verse')}')`);

    await f.executer('document.querySelector(arguments[0]).focus();', [sel('champ-montant_verse')]);
    await f.saisir(sel('champ-montant_verse'), '18500');
    await f.executer('document.querySelector(arguments[0]).focus();', [sel('champ-participants_presents')]);
    expect((await valeur(f, 'montant_verse'))[0]).toBe('18 500');
    await clavier(f, TAB);
    await f.attendre(`document.activeElement === document.querySelector('${sel('champ-montant_verse')}')`);
    expect(await valeur(f, 'montant_verse')).toEqual(['18500', 0, 5]);
    await clavier(f, '20000');
    expect((await valeur(f, 'montant_verse'))[0]).toBe('20000');
    await f.executer('document.querySelector(arguments[0]).focus();', [sel('champ-participants_presents')]);
    expect((await valeur(f, 'montant_verse'))[0]).toBe('20 000');

    await f.saisir(sel('champ-date_reunion'), '29/11/2026');
    await doubleClicApres(f, sel('champ-date_reunion'), '29/1');
    expect(await valeur(f, 'date_reunion')).toEqual(['29/11/2026', 3, 5]);
    await clavier(f, '12');
    expect(await valeur(f, 'date_reunion')).toEqual(['29/12/2026', 5, 5]);
  });
});
