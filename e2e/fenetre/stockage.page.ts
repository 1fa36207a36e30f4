// Bundled by stockage.e2e.ts and run inside the desktop window through WebDriver: the data core
// against the engine's own IndexedDB. Nothing of this is shipped with the application.
import { db } from '../../page/core/db';
import { lireJournalComplet, verifierJournal } from '../../page/core/journal/lecture';
import { enregistrerFiche, lireFiches, lireTombstones, supprimerFiches } from '../../page/core/store';

const TABLE = 'caisse_velisa';

async function etat(ids: readonly string[]) {
  const fiches = await lireFiches(TABLE);
  const journal = await lireJournalComplet();
  return {
    fiches: fiches.filter((f) => ids.includes(f.id)).map((f) => ({ id: f.id, version: f.version_enregistrement, montant: f.montant_mvt })),
    tombstones: (await lireTombstones()).filter((t) => ids.includes(t.id)).map((t) => `${t.table}|${t.id}`),
    actions: journal.filter((e) => ids.some((id) => e.cible.includes(id)) || e.cible === TABLE).map((e) => `${e.action} ${e.cible} ${e.details}`),
    verification: await verifierJournal(),
  };
}

/** Saves two cash movements, edits one, deletes the other, and reports what the engine holds. */
export async function ecrire(prefixe: string) {
  const a = `${prefixe}-a`;
  const b = `${prefixe}-b`;
  // Fired together, as an import does: grouped into shared transactions, chained in call order.
  const [, , ...lot] = await Promise.all([
    enregistrerFiche(TABLE, { id: a, numero_piece: 'CAI-E2E-1', montant_mvt: 18500, statut: 'Validée' }, 'e2e'),
    enregistrerFiche(TABLE, { id: b, numero_piece: 'CAI-E2E-2', montant_mvt: 10000, statut: 'En attente' }, 'e2e'),
    ...Array.from({ length: 300 }, (_, i) => enregistrerFiche(TABLE, { numero_piece: `CAI-LOT-${i}`, montant_mvt: i }, 'e2e')),
  ]);
  if (new Set(lot.map((f) => f.id)).size !== 300) throw new Error('identifiants du lot en double');
  await enregistrerFiche(TABLE, { id: a, montant_mvt: 19000 }, 'e2e');
  await supprimerFiches(TABLE, [b], 'e2e');
  return etat([a, b]);
}

/** What the engine holds for those records, read again (after a reload of the window). */
export function relire(prefixe: string) {
  return etat([`${prefixe}-a`, `${prefixe}-b`]);
}

/** Alters one journal entry behind the store's back, as a tamperer would; reports its position. */
export async function falsifier(prefixe: string) {
  const journal = await lireJournalComplet();
  const index = journal.findIndex((e) => e.cible === `${TABLE}:${prefixe}-a`);
  await db.journal.update(journal[index].id, { details: 'version=99' });
  return { index, verification: await verifierJournal() };
}
