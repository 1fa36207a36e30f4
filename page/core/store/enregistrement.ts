// Saving one record: idempotent by operation id, versioned, journalled in the same transaction.
// Saves fired together (an import, a synchronisation) share one transaction, so that a bulk of
// saves pays one commit per group instead of one per record.
import { maintenantIso, nouvelUuid } from '../aleatoire';
import { db } from '../db';
import type { Fiche } from './fiche';
import { dansUneTransaction, ecrireLot, type DemandeFiche } from './lotEnregistrement';
import { estOuvert, fermerLotOuvert, ouvrirLot } from './lotOuvert';
import { identifiantTexte, verifierTable, verifierUtilisateur, verifierValeurs } from './validation';

interface EnAttente {
  demande: DemandeFiche;
  resoudre: (f: Fiche) => void;
  rejeter: (e: unknown) => void;
}

interface Lot {
  table: string;
  saves: EnAttente[];
}

/** The last group opened; it takes saves while `estOuvert` says so. */
let dernierLot: Lot | undefined;

/**
 * A group that fails is written again one save at a time, so that each caller gets its own
 * outcome: one record the engine refuses does not fail the saves grouped with it.
 */
async function reprendreUneParUne(saves: readonly EnAttente[]): Promise<void> {
  for (const e of saves) {
    try {
      e.resoudre((await ecrireLot(e.demande.table, () => [e.demande]))[0]);
    } catch (erreur) {
      e.rejeter(erreur);
    }
  }
}

function ouvrirLotPour(premiere: EnAttente): void {
  const lot: Lot = { table: premiere.demande.table, saves: [premiere] };
  dernierLot = lot;
  ouvrirLot(lot);
  const fermer = () => {
    if (estOuvert(lot)) fermerLotOuvert();
  };
  const demandes = () => {
    fermer();
    return lot.saves.map((e) => e.demande);
  };
  ecrireLot(lot.table, demandes).then(
    (fiches) => lot.saves.forEach((e, i) => e.resoudre(fiches[i])),
    (erreur) => {
      // Refused before it started (database closed or not openable): no save may join it any more.
      fermer();
      if (lot.saves.length === 1) lot.saves[0].rejeter(erreur);
      else void reprendreUneParUne(lot.saves);
    },
  );
}

/**
 * Creates or updates one record of a module table and returns the stored record. A replay of the
 * operation already stored (same `op_uuid`) returns the record unchanged and writes nothing.
 * Outside the training mode the record's tombstone is removed and the journal entry appended in
 * the same transaction: all of it is stored, or none. Bad input throws `DonneesRefusees` before
 * anything is written; storage errors reach the caller as they are. The promise settles once the
 * transaction holding the save has committed.
 */
export interface OptionsEnregistrement {
  /** The save creates the record (a creation relayed from another device): it fails with
   *  `DonneesRefusees`, writing nothing, when a record with that id exists under another operation. */
  creationSeule?: boolean;
}

export async function enregistrerFiche(
  table: string,
  valeurs: Record<string, unknown>,
  utilisateur: string,
  formation = false,
  options: OptionsEnregistrement = {},
): Promise<Fiche> {
  verifierTable(table);
  verifierValeurs(valeurs);
  verifierUtilisateur(utilisateur);
  const idDonne = identifiantTexte(valeurs.id, 'identifiant');
  const demande: DemandeFiche = {
    table,
    valeurs,
    utilisateur,
    formation,
    id: idDonne || nouvelUuid(),
    opUuid: identifiantTexte(valeurs.op_uuid, "identifiant d'opération") || nouvelUuid(),
    idNeuf: !idDonne,
    creationSeule: options.creationSeule === true,
    maintenant: maintenantIso(),
  };
  // Inside a caller's transaction the save belongs to it; a group would wait for its end.
  if (dansUneTransaction()) return (await ecrireLot(table, () => [demande]))[0];
  return new Promise<Fiche>((resoudre, rejeter) => {
    const attente = { demande, resoudre, rejeter };
    // Saves of one table made in the same task, with no other write between, share a transaction.
    if (dernierLot && estOuvert(dernierLot) && dernierLot.table === table) dernierLot.saves.push(attente);
    else ouvrirLotPour(attente);
  });
}

/**
 * Upper bounds of the key ranges read side by side: generated ids are UUIDs, spread evenly over
 * their first hexadecimal digit. Any other id still falls in one range, in key order.
 */
const BORNES_LECTURE = [...'123456789abcdef'];

/**
 * Every record of a module table in key order (screens filter and sort in memory). The table is
 * read as several key ranges requested together in one transaction, so that the engine's storage
 * work and the page's decoding of earlier ranges overlap.
 */
export async function lireFiches(table: string): Promise<Fiche[]> {
  verifierTable(table);
  const t = db.tableModule(table);
  fermerLotOuvert();
  return db.transaction('r', t, async () => {
    const cle = t.where(':id');
    const parties = await Promise.all([
      cle.below(BORNES_LECTURE[0]).toArray(),
      ...BORNES_LECTURE.slice(1).map((haute, i) => cle.between(BORNES_LECTURE[i], haute, true, false).toArray()),
      cle.aboveOrEqual(BORNES_LECTURE[BORNES_LECTURE.length - 1]).toArray(),
    ]);
    return parties.flat();
  });
}
