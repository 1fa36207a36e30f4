// The owner's steps on the team screen of the desktop window, and what its store holds, shared by
// the suites that drive sharing from the real program.
import { type Fenetre, parTestId as sel } from '../harness/fenetre';

export const cliquer = (f: Fenetre, selecteur: string) => f.executer('document.querySelector(arguments[0]).click();', [selecteur]);

export interface NouveauCollaborateur {
  nom: string;
  identifiant: string;
  pin: string;
  motDePasse: string;
  role: string;
}

/** Opens the team screen, creates the account and returns the six-digit code of its invitation. */
export async function creerCollaborateur(f: Fenetre, c: NouveauCollaborateur): Promise<string> {
  await cliquer(f, sel('nav-equipe'));
  await f.attendre(`document.querySelector('${sel('ecran-equipe')}')`);
  await f.saisir(sel('collab-nom'), c.nom);
  await f.saisir(sel('collab-id'), c.identifiant);
  await f.saisir(sel('collab-pin'), c.pin);
  await f.saisir(sel('collab-mdp'), c.motDePasse);
  await f.saisir(sel('collab-role'), c.role);
  await cliquer(f, sel('btn-creer-collab'));
  await f.attendre(`document.querySelector('${sel('code-invitation-genere')}')`, 30000);
  return (await f.texte(sel('code-invitation-genere'))) ?? '';
}

/** Turns sharing on from the team screen (open) and returns the announced address ("http://ip:port"). */
export async function demarrerPartage(f: Fenetre): Promise<string> {
  await cliquer(f, sel('btn-toggle-wifi'));
  await f.attendre(`document.querySelector('${sel('badge-serveur-wifi')}').textContent.startsWith('Actif · ')`, 20000);
  return ((await f.texte(sel('badge-serveur-wifi'))) ?? '').slice('Actif · '.length);
}

/** Presses "Révoquer" on the account's row of the team screen (open) and waits for the confirmation. */
export async function revoquerCompte(f: Fenetre, identifiant: string): Promise<void> {
  // The screen shows before its account list is read.
  await f.attendre(`document.querySelector('${sel(`compte-${identifiant}`)}')`);
  await f.executer(`[...document.querySelector(arguments[0]).querySelectorAll('button')].find((b) => b.textContent === 'Révoquer').click();`, [
    sel(`compte-${identifiant}`),
  ]);
  await f.attendre(`document.querySelector('${sel('message-equipe')}')?.textContent.includes('révoqué immédiatement')`);
}

export type Fiche = Record<string, unknown> & { id: string };
export interface EntreeJournal {
  sequence: number;
  utilisateur: string;
  action: string;
  cible: string;
  details: string;
}

/** Every record of a table, or every journal entry in chain order, read straight from the page's database. */
function lireMagasin<T>(f: Fenetre, magasin: string): Promise<T[]> {
  return f.executerAsync<T[]>(
    `const [magasin, fin] = arguments;
     const ouverture = indexedDB.open('talvor_com_talvor_velisa');
     ouverture.onerror = () => fin({ erreur: String(ouverture.error) });
     ouverture.onsuccess = () => {
       const base = ouverture.result;
       const requete = base.transaction(magasin, 'readonly').objectStore(magasin).getAll();
       requete.onsuccess = () => { base.close(); fin(requete.result); };
       requete.onerror = () => { base.close(); fin({ erreur: String(requete.error) }); };
     };`,
    [magasin],
  ).then((r) => {
    if (!Array.isArray(r)) throw new Error(`lecture de ${magasin} : ${JSON.stringify(r)}`);
    return r;
  });
}

export const lireFichesFenetre = (f: Fenetre, table: string) => lireMagasin<Fiche>(f, table);

export async function lireJournalFenetre(f: Fenetre): Promise<EntreeJournal[]> {
  return (await lireMagasin<EntreeJournal>(f, 'journal')).sort((a, b) => a.sequence - b.sequence);
}
