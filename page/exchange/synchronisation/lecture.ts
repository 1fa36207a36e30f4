// Reading an imported synchronisation file. Everything is checked before anything is written: a
// file that is not a package, or a package with an unreadable record, is refused as a whole. Lone
// UTF-16 surrogates are repaired first; records and tombstones dated far ahead of this device's
// clock or carrying a version past the sharing server's limit are left out and counted.
import { tablesModules } from '../../core/catalogue';
import { defautValeurs, ficheHorsLimites, tombstoneHorsLimites, trierTombstones, type Fiche, type Tombstone } from '../../core/store';
import { reparerSubstituts } from '../../core/texte';
import { LONGUEUR_MAX_ID } from '../../core/store/validation';
import { messagePaquetInvalide } from './messages';
import { VERSION_FORMAT_PAQUET } from './paquet';

export interface PaquetLu {
  /** The module tables the package carries, in module order; tables it lacks are left untouched. */
  tables: Array<[string, Fiche[]]>;
  tombstones: Tombstone[];
  /** Records and tombstones left out: dated in the future or carrying a version out of bounds. */
  refuses: number;
}

export type ResultatLecturePaquet = { ok: true; paquet: PaquetLu } | { ok: false; message: string };

function estObjet(v: unknown): v is Record<string, unknown> {
  return typeof v === 'object' && v !== null && !Array.isArray(v);
}

function defautFiche(v: unknown): string | null {
  const defaut = defautValeurs(v);
  if (defaut) return defaut.replace(/^Fiche refusée : /, '');
  const f = v as Record<string, unknown>;
  if (typeof f.id !== 'string' || f.id.length === 0 || f.id.length > LONGUEUR_MAX_ID) return 'identifiant absent ou invalide';
  const version = f.version_enregistrement;
  if (typeof version !== 'number' || !Number.isInteger(version) || version < 1) return 'numéro de version absent ou invalide';
  return null;
}

function lireTable(table: string, liste: unknown[], maintenantMs: number): { fiches: Fiche[]; refuses: number } | { message: string } {
  const fiches: Fiche[] = [];
  let refuses = 0;
  const ids = new Set<string>();
  for (let i = 0; i < liste.length; i++) {
    const defaut = defautFiche(liste[i]);
    if (defaut) return { message: messagePaquetInvalide(`Fiche n° ${i + 1} de « ${table} » : ${defaut}`.replace(/\.?$/, '.')) };
    const fiche = liste[i] as Fiche;
    if (ids.has(fiche.id)) return { message: messagePaquetInvalide(`Deux fiches de « ${table} » portent l'identifiant « ${fiche.id.slice(0, 40)} ».`) };
    ids.add(fiche.id);
    // Training records stay on the device that made them.
    if (fiche.est_formation === true) continue;
    if (ficheHorsLimites(fiche, maintenantMs)) refuses++;
    else fiches.push(fiche);
  }
  return { fiches, refuses };
}

export function lirePaquet(texte: string, maintenantMs: number = Date.now()): ResultatLecturePaquet {
  let donnees: unknown;
  try {
    donnees = reparerSubstituts(JSON.parse(texte.replace(/^\uFEFF/, '')) as unknown);
  } catch {
    return { ok: false, message: messagePaquetInvalide("Le fichier n'est pas du JSON lisible.") };
  }
  if (!estObjet(donnees) || (!estObjet(donnees.tables) && !Array.isArray(donnees.tombstones))) {
    return { ok: false, message: messagePaquetInvalide("Ce fichier n'est pas un paquet de synchronisation.") };
  }
  // An older device could not read a newer format rightly; refusing is safer than guessing.
  const format = donnees.version_format;
  if (format !== undefined && format !== VERSION_FORMAT_PAQUET) {
    return { ok: false, message: messagePaquetInvalide('Format de paquet inconnu : mettez à jour le logiciel.') };
  }
  if (donnees.tables !== undefined && !estObjet(donnees.tables)) {
    return { ok: false, message: messagePaquetInvalide('La liste des tables est illisible.') };
  }
  if (donnees.tombstones !== undefined && !Array.isArray(donnees.tombstones)) {
    return { ok: false, message: messagePaquetInvalide('La liste des suppressions est illisible.') };
  }

  const tables: Array<[string, Fiche[]]> = [];
  let refuses = 0;
  const membres = (donnees.tables ?? {}) as Record<string, unknown>;
  for (const table of tablesModules) {
    if (!Object.prototype.hasOwnProperty.call(membres, table)) continue;
    const liste = membres[table];
    if (!Array.isArray(liste)) return { ok: false, message: messagePaquetInvalide(`La table « ${table} » n'est pas une liste.`) };
    const lue = lireTable(table, liste, maintenantMs);
    if ('message' in lue) return { ok: false, message: lue.message };
    tables.push([table, lue.fiches]);
    refuses += lue.refuses;
  }
  const recus = donnees.tombstones === undefined ? [] : trierTombstones(donnees.tombstones).valides;
  const tombstones = recus.filter((t) => !tombstoneHorsLimites(t, maintenantMs));
  refuses += recus.length - tombstones.length;
  return { ok: true, paquet: { tables, tombstones, refuses } };
}
