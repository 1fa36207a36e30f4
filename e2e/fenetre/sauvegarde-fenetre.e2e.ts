// The encrypted backup in the real desktop window: exported through the settings screen and saved by
// the host in the user's Documents folder, records lost, then restored from that file; every record
// comes back with its version and operation id, and the journal holds the restore and verifies intact.
import { existsSync, readFileSync } from 'node:fs';
import { basename } from 'node:path';
import { afterAll, describe, expect, it } from 'vitest';
import { premierDemarrageFenetre } from '../harness/demarrage';
import { Fenetre, parTestId as sel } from '../harness/fenetre';

const TABLES = ['reunions_priere', 'sujets_intercession', 'membres_groupe', 'enseignements_bibliques', 'caisse_velisa'];
const PHRASE = 'Béthel 2026 ✝';

let f: Fenetre | undefined;
afterAll(async () => {
  await f?.fermer();
  f?.supprimer();
});

const cliquer = (fenetre: Fenetre, selecteur: string) => fenetre.executer('document.querySelector(arguments[0]).click();', [selecteur]);
const contient = (selecteur: string, texte: string) =>
  `document.querySelector('${selecteur}')?.textContent.includes(${JSON.stringify(texte)})`;

/** id → version and operation id of every record, read straight from the page's database. */
function empreintes(fenetre: Fenetre): Promise<Record<string, string>> {
  return fenetre.executerAsync(
    `const [tables, fin] = arguments;
     const ouverture = indexedDB.open('talvor_com_talvor_velisa');
     ouverture.onerror = () => fin({ erreur: String(ouverture.error) });
     ouverture.onsuccess = () => {
       const base = ouverture.result;
       const t = base.transaction(tables, 'readonly');
       const r = {};
       for (const nom of tables) {
         t.objectStore(nom).getAll().onsuccess = (e) => {
           for (const f of e.target.result) r[nom + '/' + f.id] = f.version_enregistrement + '/' + f.op_uuid;
         };
       }
       t.oncomplete = () => { base.close(); fin(r); };
     };`,
    [TABLES],
  );
}

describe('sauvegarde chiffrée dans la fenêtre de bureau', () => {
  it('exporte par l’hôte, perd les fiches, les restaure à l’identique', async () => {
    f = await Fenetre.ouvrir();
    await premierDemarrageFenetre(f);
    await cliquer(f, sel('charger-exemples-accueil'));
    await f.attendre(`document.querySelector('${sel('kpi-total-fiches')}')?.textContent === '10'`, 30000);
    const avant = await empreintes(f);
    expect(Object.keys(avant)).toHaveLength(10);

    await cliquer(f, sel('bouton-parametres'));
    await cliquer(f, sel('btn-exporter-sauvegarde'));
    await f.attendre(`document.querySelector('${sel('modal-sauvegarde')}')`);
    await f.saisir(sel('input-phrase-sauvegarde'), PHRASE);
    await cliquer(f, sel('confirmer-sauvegarde'));
    await f.attendre(contient(sel('message-parametres'), 'Sauvegarde chiffrée AES-256-GCM créée. Fichier enregistré dans : '), 60000);
    const message = (await f.texte(sel('message-parametres'))) ?? '';
    const chemin = /Fichier enregistré dans : (.+?\.talvor\.json)/.exec(message)?.[1] ?? '';
    expect(chemin.startsWith(f.documents())).toBe(true);
    expect(existsSync(chemin)).toBe(true);
    const texte = readFileSync(chemin, 'utf8');
    expect(JSON.parse(texte)).toMatchObject({ version: 1, algorithme: 'AES-256-GCM', iterations: 600000 });

    // The file just written opens with its passphrase, and nothing changes.
    await f.executer(
      `const entree = document.querySelector(arguments[0]);
       const choix = new DataTransfer();
       choix.items.add(new File([arguments[1]], arguments[2], { type: 'application/json' }));
       entree.files = choix.files;
       entree.dispatchEvent(new Event('change', { bubbles: true }));`,
      [sel('input-verifier-sauvegarde'), texte, basename(chemin)],
    );
    await f.attendre(contient(sel('modal-sauvegarde'), 'Vérifier une sauvegarde chiffrée'));
    await f.saisir(sel('input-phrase-sauvegarde'), PHRASE);
    await cliquer(f, sel('confirmer-sauvegarde'));
    await f.attendre(contient(sel('message-parametres'), "Sauvegarde vérifiée : elle s'ouvre avec cette phrase secrète et contient 10 fiche(s) dans 5 module(s)"), 60000);
    expect(await empreintes(f)).toEqual(avant);

    await cliquer(f, sel('param-effacer-exemples'));
    await f.attendre(contient(sel('message-parametres'), '10 exemples supprimés'));
    expect(Object.keys(await empreintes(f))).toHaveLength(0);

    // The file chooser of the window, as the user's choice of that file would fill it.
    await f.executer(
      `const entree = document.querySelector(arguments[0]);
       const choix = new DataTransfer();
       choix.items.add(new File([arguments[1]], arguments[2], { type: 'application/json' }));
       entree.files = choix.files;
       entree.dispatchEvent(new Event('change', { bubbles: true }));`,
      [sel('input-restaurer-sauvegarde'), texte, basename(chemin)],
    );
    await f.attendre(contient(sel('modal-sauvegarde'), 'Restaurer une sauvegarde chiffrée'));
    await f.saisir(sel('input-phrase-sauvegarde'), PHRASE);
    await cliquer(f, sel('confirmer-sauvegarde'));
    await f.attendre(contient(sel('message-parametres'), 'Sauvegarde restaurée : 5 module(s), 10 fiche(s).'), 60000);
    expect(await empreintes(f)).toEqual(avant);

    await cliquer(f, sel('nav-journal'));
    await f.attendre(contient(sel('table-journal'), 'RESTAURATION_SAUVEGARDE'));
    await cliquer(f, sel('btn-verifier-journal'));
    await f.attendre(contient(sel('resultat-journal'), 'Chaîne SHA-256 intacte'));
  });
});
