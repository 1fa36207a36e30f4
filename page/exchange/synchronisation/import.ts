// Importing a synchronisation package into the local store, all at once: its deletions, then the
// records it brings that are new or newer here. Conflicts are returned for the user to settle.
import { texteErreur } from '../../hote/pont';
import { db, TABLES_MODULES } from '../../core/db';
import { derniereEntreeJournal, entreeSuivante } from '../../core/journal/ajout';
import type { EntreeJournal } from '../../core/journal';
import { appliquerTombstones, cleTombstone, lireTombstones, type ConflitSync, type Fiche, type Tombstone } from '../../core/store';
import { fermerLotOuvert } from '../../core/store/lotOuvert';
import { ecrireTombstones } from '../../core/store/tombstones';
import { fusionnerTable } from './fusion';
import { lirePaquet, type PaquetLu } from './lecture';
import { messageEchecImport, messageImportPaquet, type CompteursImport } from './messages';

export interface ResultatImportPaquet extends CompteursImport {
  ok: boolean;
  message: string;
  /** Conflicts to append to the queue of the conflict dialog. */
  listeConflits: ConflitSync[];
}

const AUCUN: CompteursImport = { ajoutes: 0, remplaces: 0, supprimes: 0, conflits: 0, ignores: 0 };

/**
 * A record deleted on this device stays deleted unless the incoming version was saved after the
 * deletion: an older copy kept by another device must not bring it back.
 */
function resteSupprimee(fiche: Fiche, tombstone: Tombstone | undefined): boolean {
  if (!tombstone) return false;
  const modifiee = Date.parse(String(fiche.modifie_le ?? ''));
  const supprimee = Date.parse(tombstone.deleted_at);
  return !(modifiee > supprimee);
}

async function appliquer(paquet: PaquetLu, utilisateur: string): Promise<Omit<ResultatImportPaquet, 'ok' | 'message'>> {
  const supprimes = paquet.tombstones.length > 0 ? await appliquerTombstones(paquet.tombstones, utilisateur) : 0;
  const tombstones = await lireTombstones();
  const parCle = new Map(tombstones.map((t) => [cleTombstone(t), t]));
  const ranimees = new Set<string>();
  const entrees: EntreeJournal[] = [];
  let derniere = await derniereEntreeJournal(db);
  const listeConflits: ConflitSync[] = [];
  let ajoutes = 0;
  let remplaces = 0;
  let ignores = 0;

  for (const [table, entrantes] of paquet.tables) {
    const t = db.tableModule(table);
    const fusion = fusionnerTable(await t.toArray(), entrantes, table);
    listeConflits.push(...fusion.conflits);
    const ecrites: Fiche[] = [];
    const ecrire = (fiche: Fiche, action: 'CREATION' | 'MODIFICATION'): boolean => {
      const cle = cleTombstone({ table, id: fiche.id });
      if (resteSupprimee(fiche, parCle.get(cle))) {
        ignores++;
        return false;
      }
      if (parCle.has(cle)) ranimees.add(cle);
      ecrites.push(fiche);
      derniere = entreeSuivante(derniere, utilisateur, action, `${table}:${fiche.id}`, `version=${fiche.version_enregistrement}`);
      entrees.push(derniere);
      return true;
    };
    // Written as the package gives them: their versions are what the next exchange compares.
    for (const f of fusion.ajoutes) if (ecrire(f, 'CREATION')) ajoutes++;
    for (const f of fusion.remplaces) if (ecrire(f, 'MODIFICATION')) remplaces++;
    if (ecrites.length > 0) await t.bulkPut(ecrites);
  }
  // A record written again is alive again, as after a local save.
  if (ranimees.size > 0) await ecrireTombstones(tombstones.filter((tb) => !ranimees.has(cleTombstone(tb))));
  if (entrees.length > 0) await db.journal.bulkAdd(entrees);
  return { ajoutes, remplaces, supprimes, ignores, conflits: listeConflits.length, listeConflits };
}

/**
 * Reads the package text and applies it in one transaction: on any refusal or storage failure
 * nothing is changed. `utilisateur` is the signed-in account's identifier, else "proprietaire".
 */
export async function importerPaquetSync(texte: string, utilisateur: string): Promise<ResultatImportPaquet> {
  const lu = lirePaquet(texte);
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
