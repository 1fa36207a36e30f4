// Checking a backup without restoring it: the file is decrypted in memory with the typed passphrase
// and its records counted; nothing is written anywhere. A passphrase mistyped at the export is
// found here, while the data it was meant to protect still exist.
import { catalogueModules } from '../../../core/catalogue';
import { ErreurSauvegarde, LONGUEUR_MIN_PHRASE, MESSAGE_PHRASE_COURTE, MESSAGE_PHRASE_OU_FICHIER } from '../../sauvegarde';
import { annoncerEtape, type OptionsOperation } from '../../sauvegarde/etapes';
import { demarrerTravail } from '../../sauvegarde/travailleur';
import { dateHeureLocale, MESSAGE_SAUVEGARDE_NE_S_OUVRE_PAS, messageSauvegardeVerifiee } from './textes';

export type ResultatVerificationSauvegarde = { ok: true; message: string; modules: number; fiches: number } | { ok: false; message: string };

/** Module tables present in a decrypted content, and the records they hold. */
export function compterFiches(contenu: Record<string, unknown>): { modules: number; fiches: number } {
  let modules = 0;
  let fiches = 0;
  for (const m of catalogueModules) {
    const liste = contenu[m.table];
    if (!Array.isArray(liste)) continue;
    modules += 1;
    fiches += liste.length;
  }
  return { modules, fiches };
}

function dateExport(v: unknown): string {
  if (typeof v !== 'string') return '';
  const d = new Date(v);
  return Number.isNaN(d.getTime()) ? '' : dateHeureLocale(d);
}

/** Never throws and never writes: says whether the file opens with this passphrase, and what it holds. */
export async function verifierSauvegarde(texteFichier: string, phrase: string, options: OptionsOperation = {}): Promise<ResultatVerificationSauvegarde> {
  if (typeof phrase !== 'string' || phrase.length < LONGUEUR_MIN_PHRASE) return { ok: false, message: MESSAGE_PHRASE_COURTE };
  // Read and decrypted in the backup worker, as for a restore.
  const travail = await demarrerTravail();
  try {
    await annoncerEtape(options, 'lecture');
    const contenu = await travail.lire({ texte: String(texteFichier ?? ''), phrase, maintenantMs: Date.now() }, (e) => options.surEtape?.(e));
    const { modules, fiches } = compterFiches(contenu);
    return { ok: true, modules, fiches, message: messageSauvegardeVerifiee(fiches, modules, dateExport(contenu.exporte_le)) };
  } catch (e) {
    const reconnue = e instanceof ErreurSauvegarde && e.message !== MESSAGE_PHRASE_OU_FICHIER;
    return { ok: false, message: reconnue ? e.message : MESSAGE_SAUVEGARDE_NE_S_OUVRE_PAS };
  } finally {
    travail.fermer();
  }
}
