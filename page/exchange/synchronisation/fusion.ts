// Merging one table of an incoming package with the local records, by record version. Writes nothing.
import type { ConflitSync, Fiche } from '../../core/store';

export interface ResultatFusionTable {
  /** Incoming records with no local record of the same id. */
  ajoutes: Fiche[];
  /** Incoming records of a higher version than the local one. */
  remplaces: Fiche[];
  /** Same version, different content: the user chooses. */
  conflits: ConflitSync[];
}

function version(f: Fiche): number {
  const v = Number(f.version_enregistrement);
  return Number.isFinite(v) ? v : 0;
}

/**
 * Two versions of a record hold the same thing when their JSON texts match, members in stored
 * order, once the operation id and modification instant are blanked (the same content saved on
 * two devices differs only there).
 */
export function memeContenu(a: Fiche, b: Fiche): boolean {
  return JSON.stringify({ ...a, modifie_le: '', op_uuid: '' }) === JSON.stringify({ ...b, modifie_le: '', op_uuid: '' });
}

export function fusionnerTable(locales: readonly Fiche[], entrantes: readonly Fiche[], table: string): ResultatFusionTable {
  const parId = new Map(locales.map((f) => [f.id, f]));
  const resultat: ResultatFusionTable = { ajoutes: [], remplaces: [], conflits: [] };
  for (const r of entrantes) {
    const locale = parId.get(r.id);
    if (!locale) resultat.ajoutes.push(r);
    else if (version(r) > version(locale)) resultat.remplaces.push(r);
    else if (version(r) === version(locale) && !memeContenu(locale, r)) {
      resultat.conflits.push({ table, id: r.id, local: locale, distant: r, source: 'paquet' });
    }
  }
  return resultat;
}
