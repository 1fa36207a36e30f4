// The plain content of a backup: the application, the moment, the organisation identity in use and
// every record of every module table, exactly as stored.
import { AppDescriptor } from '../../core/application';
import { catalogueModules } from '../../core/catalogue/catalogue';
import { ficheHorsLimites } from '../../core/store/bornesEchange';
import type { Fiche } from '../../core/store/fiche';
import type { Structure } from '../../core/structure/structure';
import { reparerSubstituts } from '../../core/texte';
import { ErreurSauvegarde } from './erreur';
import { MESSAGE_CONTENU_INUTILISABLE, messageFichesHorsLimites } from './messages';

export interface ContenuSauvegarde {
  application: string;
  exporte_le: string;
  structure: Structure;
  /** One member per module table, in module order. */
  [table: string]: unknown;
}

/** Members in the file's order: application, exporte_le, structure, then the tables in module order. */
export function contenuSauvegarde(
  structure: Structure,
  fichesParTable: Readonly<Record<string, readonly Fiche[]>>,
  instant: Date,
): ContenuSauvegarde {
  const contenu: ContenuSauvegarde = {
    application: AppDescriptor.identifiantPaquet,
    exporte_le: instant.toISOString(),
    structure,
  };
  for (const m of catalogueModules) contenu[m.table] = fichesParTable[m.table] ?? [];
  return contenu;
}

function estObjet(v: unknown): v is Record<string, unknown> {
  return typeof v === 'object' && v !== null && !Array.isArray(v);
}

/** Records dated far ahead of this device's clock or past the sharing server's version limit. */
function nombreHorsLimites(contenu: Record<string, unknown>, maintenantMs: number): number {
  let n = 0;
  for (const m of catalogueModules) {
    const liste = contenu[m.table];
    if (!Array.isArray(liste)) continue;
    for (const f of liste) if (estObjet(f) && ficheHorsLimites(f, maintenantMs)) n++;
  }
  return n;
}

/**
 * Decrypted bytes → content, lone UTF-16 surrogates repaired. A text that is not JSON, or an object
 * holding neither a module table nor an identity, is refused: restoring it would only write a
 * journal entry under a success message. So is a content holding a record out of bounds: restored
 * as it stands, it would outlive every deletion or block every phone edit of that record.
 */
export function lireContenuDechiffre(clair: Uint8Array, maintenantMs: number = Date.now()): Record<string, unknown> {
  let contenu: unknown;
  try {
    contenu = reparerSubstituts(JSON.parse(new TextDecoder('utf-8', { fatal: true }).decode(clair)) as unknown);
  } catch {
    throw new ErreurSauvegarde(MESSAGE_CONTENU_INUTILISABLE);
  }
  if (!estObjet(contenu)) throw new ErreurSauvegarde(MESSAGE_CONTENU_INUTILISABLE);
  const utile = estObjet(contenu.structure) || catalogueModules.some((m) => Array.isArray(contenu[m.table]));
  if (!utile) throw new ErreurSauvegarde(MESSAGE_CONTENU_INUTILISABLE);
  const horsLimites = nombreHorsLimites(contenu, maintenantMs);
  if (horsLimites > 0) throw new ErreurSauvegarde(messageFichesHorsLimites(horsLimites));
  return contenu;
}
