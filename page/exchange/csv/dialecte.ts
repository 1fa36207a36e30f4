// The CSV dialect French spreadsheets expect: UTF-8 with a byte-order mark, ";" between cells,
// CR LF between lines, double quotes around a value that needs them.

export const MARQUE_ORDRE_OCTETS = '\uFEFF';
export const SEPARATEUR = ';';
export const FIN_DE_LIGNE = '\r\n';

/**
 * Where a spreadsheet may begin a cell inside a value: at its start, after each character one may
 * split cells on ("," in comma locales, tab, ";") or cut lines at (CR, LF), and after a double
 * quote (a lenient reader ends a quoted part there and reads on) — quoting alone does not stop a
 * spreadsheet that splits this file on another separator. A text a spreadsheet would
 * take there for a formula (=, +, -, @, tab, CR) gets an apostrophe, which spreadsheets show as
 * text. A text already made of apostrophes before such a character gets one more, so that reading
 * removes exactly one at each such place and gives back the value.
 */
const FORMULE = /'*[=+\-@\t\r]/y;
const COUPURES = ',;\t\r\n"';

function debutDeCellule(texte: string, i: number): boolean {
  return i === 0 || COUPURES.includes(texte[i - 1]);
}

function formuleA(texte: string, i: number): boolean {
  FORMULE.lastIndex = i;
  return FORMULE.test(texte);
}

export function neutraliserFormule(texte: string): string {
  if (!/[=+\-@\t\r]/.test(texte)) return texte;
  let sortie = '';
  for (let i = 0; i <= texte.length; i++) {
    if (debutDeCellule(texte, i) && formuleA(texte, i)) sortie += "'";
    if (i < texte.length) sortie += texte[i];
  }
  return sortie;
}

export function retablirFormule(cellule: string): string {
  if (!cellule.includes("'")) return cellule;
  let sortie = '';
  for (let i = 0; i < cellule.length; i++) {
    // Only apostrophes are ever added, so a place where a cell may begin is the same in both texts.
    if (cellule[i] === "'" && debutDeCellule(cellule, i) && formuleA(cellule, i + 1)) continue;
    sortie += cellule[i];
  }
  return sortie;
}

/** Between double quotes, inner ones doubled, when it holds ";", ",", a tab, a double quote, CR or LF. */
export function citerValeur(texte: string): string {
  return /[;,\t"\r\n]/.test(texte) ? `"${texte.replace(/"/g, '""')}"` : texte;
}
