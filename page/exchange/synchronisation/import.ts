// Importing a synchronisation package into the local store, all at once: its deletions, then the
// records it brings that are new or newer here. Conflicts are returned for the user to settle.
import { texteErreur } from '../../hote/pont';
import { db, TABLES_MODULES } from '../../core/db';
import { appliquerTombstones, ecrireFichesRecues, type ConflitSync } from '../../core/store';
import { fermerLotOuvert } from '../../core/store/lotOuvert';
import { fusionnerTable } from './fusion';
import { executerHorsPage } from '../horsPage/travailleur';
import type { PaquetLu } from './lecture';
import { messageEchecImport, messageImportPaquet, type CompteursImport } from './messages';

export interface ResultatImportPaquet extends CompteursImport {
  ok: boolean;
  message: string;
  /** Conflicts to append to the queue of the conflict dialog. */
  listeConflits: ConflitSync[];
}

const AUCUN: CompteursImport = { ajoutes: 0, remplaces: 0, supprimes: 0, conflits: 0, ignores: 0, refuses: 0 };

async function appliquer(paquet: PaquetLu, utilisateur: string): Promise<Omit<ResultatImportPaquet, 'ok' | 'message'>> {
  const supprimes = paquet.tombstones.length > 0 ? await appliquerTombstones(paquet.tombstones, utilisateur) : 0;
  const listeConflits: ConflitSync[] = [];
  let ajoutes = 0;
  let remplaces = 0;
  let ignores = 0;
  for (const [table, entrantes] of paquet.tables) {
    const fusion = fusionnerTable(await db.tableModule(table).toArray(), entrantes, table);
    listeConflits.push(...fusion.conflits);
    const recues = [...fusion.ajoutes.map((fiche) => ({ fiche, nouvelle: true })), ...fusion.remplaces.map((fiche) => ({ fiche, nouvelle: false }))];
    const r = await ecrireFichesRecues(table, recues, utilisateur);
    ignores += r.ignorees;
    for (const e of r.ecrites) {
      if (e.nouvelle) ajoutes++;
      else remplaces++;
    }
  }
  return { ajoutes, remplaces, supprimes, ignores, refuses: paquet.refuses, conflits: listeConflits.length, listeConflits };
}

/**
 * Reads the package text and applies it in one transaction: on any refusal or storage failure
 * nothing is changed. `utilisateur` is the signed-in account's identifier, else "proprietaire".
 */
export async function importerPaquetSync(texte: string, utilisateur: string): Promise<ResultatImportPaquet> {
  // Parsed and checked in a worker; the records come back as they are, already checked.
  const lu = await executerHorsPage({ travail: 'paquet-lire', texte, maintenantMs: Date.now() });
  if (!lu.ok) return { ok: false, message: lu.message, ...AUCUN, listeConflits: [] };
  try {
    fermerLotOuvert();
    const tables = TABLES_MODULES.map((nom) => db.tableModule(nom));
    const bilan = await db.transaction('rw', [...tables, db.journal, db.meta], () => appliquer(lu.paquet, utilisateur));
    return { ok: true, message: messageImportPaquet(bilan), ...bilan };
  } catch (erreur) {
    return { ok: false, message: messageEchecImport(phrase(texteErreur(erreur))), ...AUCUN, listeConflits: [] };
  }
}

function phrase(texte: string): string {
  const t = texte.trim() || 'erreur inconnue';
  return /[.!?]$/.test(t) ? t : `${t}.`;
}
