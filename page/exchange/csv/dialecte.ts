// The CSV dialect French spreadsheets expect: UTF-8 with a byte-order mark, ";" between cells,
// CR LF between lines, double quotes around a value that needs them.

export const MARQUE_ORDRE_OCTETS = '\uFEFF';
export const SEPARATEUR = ';';
export const FIN_DE_LIGNE = '\r\n';

/**
 * A text a spreadsheet would take for a formula (=, +, -, @, tab, CR first) gets a leading
 * apostrophe, which spreadsheets show as text. A text already made of apostrophes before such a
 * character gets one more, so that reading removes exactly one and gives back the value.
 */
const DEBUT_FORMULE = /^'*[=+\-@\t\r]/;
const DEBUT_NEUTRALISE = /^'+[=+\-@\t\r]/;

export function neutraliserFormule(texte: string): string {
  return DEBUT_FORMULE.test(texte) ? `'${texte}` : texte;
}

export function retablirFormule(cellule: string): string {
  return DEBUT_NEUTRALISE.test(cellule) ? cellule.slice(1) : cellule;
}

/** Between double quotes, inner ones doubled, when it holds ";", a double quote, CR or LF. */
export function citerValeur(texte: string): string {
  return /[;"\r\n]/.test(texte) ? `"${texte.replace(/"/g, '""')}"` : texte;
}
