// The record rules shared by the store, the record form and the sharing server: the server reads
// the same JSON file at build time, so a change accepted there is never refused here afterwards.
import regles from './reglesFiche.json';

/** Identifiers: record ids, operation ids, table names (UTF-16 units, as `String.length`). */
export const LONGUEUR_MAX_ID: number = regles.longueur_max_identifiant;
/** A field name. */
export const LONGUEUR_MAX_CLE: number = regles.longueur_max_nom_champ;
/** Any text value of a record, and the form's multi-line boxes. */
export const LONGUEUR_MAX_TEXTE: number = regles.longueur_max_texte;
/** The form's one-line text boxes: short enough that a record typed in the form fits its budget. */
export const LONGUEUR_MAX_LIGNE: number = regles.longueur_max_ligne;
export const NOMBRE_MAX_CHAMPS: number = regles.nombre_max_champs;
/** Budget of one record sent by a collaborator (see `tailleFiche`). */
export const TAILLE_MAX_FICHE: number = regles.taille_max_fiche;
/** Budget of a whole table that a collaborator's change may make it grow to. */
export const TAILLE_MAX_TABLE: number = regles.taille_max_table;
/** The tables a collaborator's change may write: the module tables, never accounts or settings. */
export const TABLES_COLLABORATEUR: readonly string[] = regles.tables_collaborateur;

/** The size a budget counts: every field name and text value by its length, any other value as a fixed amount. */
export function tailleFiche(fiche: Record<string, unknown>): number {
  let taille = 0;
  for (const [cle, valeur] of Object.entries(fiche)) {
    taille += cle.length + (typeof valeur === 'string' ? valeur.length : regles.taille_non_texte);
  }
  return taille;
}

/** Longest text the record form lets be typed in a field of this type (none for choices and numbers). */
export function longueurMaxSaisie(type: string): number | undefined {
  if (type === 'textarea') return LONGUEUR_MAX_TEXTE;
  if (type === 'texte') return LONGUEUR_MAX_LIGNE;
  return undefined;
}
