// The module screen in the real desktop window: create with validation, then after a restart of the
// program the record is still there and is deleted after confirmation.
import { afterAll, describe, expect, it } from 'vitest';
import { premierDemarrageFenetre } from '../harness/demarrage';
import { Fenetre, parTestId as sel } from '../harness/fenetre';

let f: Fenetre | undefined;
let dossier = '';

afterAll(async () => {
  await f?.fermer();
  f?.supprimer();
});

const cliquer = (fenetre: Fenetre, selecteur: string) => fenetre.executer('document.querySelector(arguments[0]).click();', [selecteur]);
const erreurChamp = (fenetre: Fenetre, cle: string) =>
  fenetre.executer<string>(
    `return document.querySelector(arguments[0])?.closest('.talvor-champ')?.querySelector('.talvor-champ-erreur')?.textContent ?? '';`,
    [sel(`champ-${cle}`)],
  );
const attendreMessage = (fenetre: Fenetre, t: string) =>
  fenetre.attendre(`document.querySelector('${sel('message-info-module')}')?.textContent.includes(${JSON.stringify(t)})`);

describe('écran module dans la fenêtre de bureau', () => {
  it('crée une réunion après avoir refusé le 30/02/2026', async () => {
    f = await Fenetre.ouvrir();
    dossier = f.dossier;
    await premierDemarrageFenetre(f);

    await cliquer(f, sel('nav-module1'));
    await f.attendre(`document.querySelector('${sel('ajouter-module1')}')`);
    await cliquer(f, sel('ajouter-module1'));
    await f.attendre(`document.querySelector('${sel('champ-theme_rencontre')}')`);
    await f.saisir(sel('champ-conducteur_louange'), 'Frère Josué');
    await f.saisir(sel('champ-theme_rencontre'), 'Veillée de la fenêtre');
    await f.saisir(sel('champ-participants_presents'), '12');
    await f.saisir(sel('champ-montant_verse'), '-1');
    await f.saisir(sel('champ-date_reunion'), '30022026');
    await cliquer(f, sel('bouton-enregistrer'));
    await f.attendre(`document.querySelector('.talvor-champ-erreur')`);
    expect(await erreurChamp(f, 'date_reunion')).toBe("La date 30/02/2026 n'existe pas dans le calendrier.");
    expect(await erreurChamp(f, 'montant_verse')).toBe('Le champ « Offrande collectée » ne peut pas être négatif.');

    await f.saisir(sel('champ-date_reunion'), '28022026');
    await f.saisir(sel('champ-montant_verse'), '24 000');
    await cliquer(f, sel('bouton-enregistrer'));
    await attendreMessage(f, 'Enregistrement créé avec succès.');
    await f.attendre(`document.querySelector('${sel('liste-module1')}')?.textContent.includes('Veillée de la fenêtre')`);
    expect(await f.texte(sel('compteur-module1'))).toBe('1 élément');
  });

  it('après un redémarrage, la réunion est là et se supprime après confirmation', async () => {
    await f?.fermer();
    f = await Fenetre.ouvrir({ dossier });
    await f.attendre(`document.querySelector('${sel('ecran-verrouillage')}')`, 30000);
    await f.saisir(sel('verrou-compte'), 'admin01');
    await f.saisir(sel('verrou-pin'), '123456');
    await cliquer(f, sel('btn-deverrouiller'));
    await f.attendre(`document.querySelector('${sel('accueil')}')`, 60000);
    await cliquer(f, sel('nav-module1'));
    await f.attendre(`document.querySelector('${sel('liste-module1')}')?.textContent.includes('24 000 FCFA') || document.querySelector('${sel('liste-module1')}')?.textContent.includes('Veillée de la fenêtre')`);
    await cliquer(f, `${sel('liste-module1')} tbody input[type="checkbox"]`);
    await f.attendre(`[...document.querySelectorAll('button')].some((b) => b.textContent === 'Supprimer (1)')`);
    await f.executer(`[...document.querySelectorAll('button')].find((b) => b.textContent === 'Supprimer (1)').click();`);
    await f.attendre(`document.querySelector('${sel('confirmer-suppression')}')`);
    await cliquer(f, sel('confirmer-suppression'));
    await attendreMessage(f, '1 élément(s) supprimé(s) définitivement.');
    await f.attendre(`document.body.textContent.includes('Aucun élément enregistré dans Réunions hebdomadaires & Louange.')`);
  });
});
