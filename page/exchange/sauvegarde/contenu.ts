// The plain content of a backup: the application, the moment, the organisation identity in use and
// every record of every module table, exactly as stored.
import { AppDescriptor } from '../../core/application';
import { catalogueModules } from '../../core/catalogue';
import { lireFiches, type Fiche } from '../../core/store';
import { structureCourante, type Structure } from '../../core/structure';
import { ErreurSauvegarde } from './erreur';
import { MESSAGE_CONTENU_INUTILISABLE } from './messages';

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

/** Reads the store: every record of every module, real, example and training alike. */
export async function lireContenuSauvegarde(instant: Date): Promise<ContenuSauvegarde> {
  const listes = await Promise.all(catalogueModules.map((m) => lireFiches(m.table)));
  const fiches: Record<string, Fiche[]> = {};
  catalogueModules.forEach((m, i) => {
    fiches[m.table] = listes[i];
  });
  return contenuSauvegarde(structureCourante(), fiches, instant);
}

function estObjet(v: unknown): v is Record<string, unknown> {
  return typeof v === 'object' && v !== null && !Array.isArray(v);
}

/**
 * Decrypted bytes → content. A text that is not JSON, or an object holding neither a module table
 * nor an identity, is refused: restoring it would only write a journal entry under a success message.
 */
export function lireContenuDechiffre(clair: Uint8Array): Record<string, unknown> {
  let contenu: unknown;
  try {
    contenu = JSON.parse(new TextDecoder('utf-8', { fatal: true }).decode(clair));
  } catch {
    throw new ErreurSauvegarde(MESSAGE_CONTENU_INUTILISABLE);
  }
  if (!estObjet(contenu)) throw new ErreurSauvegarde(MESSAGE_CONTENU_INUTILISABLE);
  const utile = estObjet(contenu.structure) || catalogueModules.some((m) => Array.isArray(contenu[m.table]));
  if (!utile) throw new ErreurSauvegarde(MESSAGE_CONTENU_INUTILISABLE);
  return contenu;
}
