// Settling a conflict on this device (packages, and the owner's own device): the chosen version is
// written above both sides' versions, so that the next exchange carries it to the other device.
import { maintenantIso, nouvelUuid } from '../../core/aleatoire';
import { db } from '../../core/db';
import { texteErreur } from '../../hote/pont';
import { ajouterEntreeJournal } from '../../core/journal/ajout';
import { cleTombstone, lireTombstones, type ChoixConflit, type ConflitSync, type Fiche } from '../../core/store';
import { fermerLotOuvert } from '../../core/store/lotOuvert';
import { ecrireTombstones } from '../../core/store/tombstones';
import { verifierTable } from '../../core/store/validation';
import { versionAffichee } from './comparaison';

export interface ResultatResolution {
  ok: boolean;
  message: string;
  /** The record as stored, when written. */
  fiche?: Fiche;
}

/**
 * The record to store for `choix`: the chosen side, with a version above both sides and above the
 * version stored now (a save made here since the conflict was raised must not be outnumbered),
 * a new operation id and the current instant.
 */
export function ficheResolue(
  c: ConflitSync,
  choix: ChoixConflit,
  stockee: Fiche | undefined,
  maintenant: string,
  opUuid: string,
): Fiche {
  const choisie = choix === 'local' ? c.local : c.distant;
  const base = Math.max(versionAffichee(c.local), versionAffichee(c.distant), stockee ? versionAffichee(stockee) : 0);
  return { ...choisie, id: c.id, op_uuid: opUuid, version_enregistrement: base + 1, modifie_le: maintenant };
}

export function messageResolution(c: ConflitSync, choix: ChoixConflit): string {
  const issue = choix === 'local' ? 'version locale conservée' : 'version distante appliquée';
  return `Conflit résolu sur ${c.id.slice(0, 10)} (${issue}).`;
}

/**
 * Writes the chosen version and journals the choice in one transaction. On failure nothing is
 * written and the conflict should stay first in the queue. A Wi-Fi conflict on a collaborator
 * device is settled by the collaborator client instead (it has no local store).
 */
export async function resoudreConflitLocal(c: ConflitSync, choix: ChoixConflit, utilisateur: string): Promise<ResultatResolution> {
  try {
    verifierTable(c.table);
    const t = db.tableModule(c.table);
    fermerLotOuvert();
    const fiche = await db.transaction('rw', [t, db.journal, db.meta], async () => {
      const f = ficheResolue(c, choix, await t.get(c.id), maintenantIso(), nouvelUuid());
      await t.put(f);
      // Written again, the record is alive again, as after any save.
      const tombstones = await lireTombstones();
      const reste = tombstones.filter((tb) => cleTombstone(tb) !== cleTombstone(c));
      if (reste.length !== tombstones.length) await ecrireTombstones(reste);
      const action = choix === 'local' ? 'CONFLIT_RESOLU_LOCAL' : 'CONFLIT_RESOLU_DISTANT';
      await ajouterEntreeJournal(db, utilisateur, action, `${c.table}:${c.id}`, `version=${f.version_enregistrement}`);
      return f;
    });
    return { ok: true, message: messageResolution(c, choix), fiche };
  } catch (erreur) {
    return { ok: false, message: `Conflit non résolu : ${texteErreur(erreur)}` };
  }
}
