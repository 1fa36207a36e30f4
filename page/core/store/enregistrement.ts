// Saving one record: idempotent by operation id, versioned, journalled in the same transaction.
// Saves made while another is being written are grouped into the next transaction, so that a bulk
// of saves (an import, a synchronisation) pays one commit per batch instead of one per record.
import { maintenantIso, nouvelUuid } from '../aleatoire';
import { db } from '../db';
import type { Fiche } from './fiche';
import { dansUneTransaction, ecrireLot, type DemandeFiche } from './lotEnregistrement';
import { identifiantTexte, verifierTable, verifierUtilisateur, verifierValeurs } from './validation';

interface EnAttente {
  demande: DemandeFiche;
  resoudre: (f: Fiche) => void;
  rejeter: (e: unknown) => void;
}

let file: EnAttente[] = [];
let ecritureEnCours = false;

/**
 * A batch that fails is written again one save at a time, so that each caller gets its own
 * outcome: one record the engine refuses does not fail the saves grouped with it.
 */
async function ecrire(lot: EnAttente[]): Promise<void> {
  try {
    const fiches = await ecrireLot(lot.map((e) => e.demande));
    lot.forEach((e, i) => e.resoudre(fiches[i]));
    return;
  } catch (erreur) {
    if (lot.length === 1) {
      lot[0].rejeter(erreur);
      return;
    }
  }
  for (const e of lot) {
    try {
      e.resoudre((await ecrireLot([e.demande]))[0]);
    } catch (erreur) {
      e.rejeter(erreur);
    }
  }
}

function demarrerEcriture(): void {
  if (ecritureEnCours || file.length === 0) return;
  ecritureEnCours = true;
  const lot = file;
  file = [];
  void ecrire(lot).finally(() => {
    ecritureEnCours = false;
    demarrerEcriture();
  });
}

/**
 * Creates or updates one record of a module table and returns the stored record. A replay of the
 * operation already stored (same `op_uuid`) returns the record unchanged and writes nothing.
 * Outside the training mode the record's tombstone is removed and the journal entry appended in
 * the same transaction: all of it is stored, or none. Bad input throws `DonneesRefusees` before
 * anything is written; storage errors reach the caller as they are. The promise settles once the
 * transaction holding the save has committed.
 */
export async function enregistrerFiche(
  table: string,
  valeurs: Record<string, unknown>,
  utilisateur: string,
  formation = false,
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
    maintenant: maintenantIso(),
  };
  // Inside a caller's transaction the save belongs to it; queueing would wait for its end.
  if (dansUneTransaction()) return (await ecrireLot([demande]))[0];
  return new Promise<Fiche>((resoudre, rejeter) => {
    file.push({ demande, resoudre, rejeter });
    // Saves fired together in the same task join one batch.
    if (file.length === 1) queueMicrotask(demarrerEcriture);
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
