// Bundled by deux-demarrages.e2e.ts and run inside a desktop window through WebDriver: saves
// records through the page's own store and reports what the engine holds. Nothing of this ships.
import { lireJournalComplet, verifierJournal } from '../../page/core/journal/lecture';
import { enregistrerFiche, lireFiches } from '../../page/core/store';

const TABLE = 'caisse_velisa';

/** Saves `nombre` cash movements one after the other, each with its journal entry. */
export async function ecrire({ prefixe, nombre }: { prefixe: string; nombre: number }) {
  const erreurs: string[] = [];
  for (let i = 0; i < nombre; i++) {
    try {
      await enregistrerFiche(TABLE, { id: `${prefixe}-${i}`, numero_piece: `${prefixe}-${i}`, montant_mvt: 1000 + i }, 'e2e');
    } catch (e) {
      erreurs.push(String((e as Error)?.message ?? e));
    }
  }
  return erreurs;
}

/** The ids of the saved movements, the journal's length and its verification. */
export async function etat() {
  const fiches = await lireFiches(TABLE);
  const journal = await lireJournalComplet();
  return {
    ids: fiches.map((f) => f.id).filter((id) => id.startsWith('fenetre')).sort(),
    journal: journal.length,
    verification: await verifierJournal(),
  };
}
