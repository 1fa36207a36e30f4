// Reading CSV text into cells. Lines end at LF or CR LF outside double quotes only, so a value
// holding a line break comes back whole.
import { ErreurCsv } from './erreur';
import { messageGuillemetOuvert } from './messages';

/** The file's lines, blank ones dropped; a quote left open at the end of the text is refused. */
export function decouperLignes(texte: string): string[] {
  const lignes: string[] = [];
  let debut = 0;
  let dansGuillemets = false;
  let numero = 1;
  let ligneOuverture = 0;
  const garder = (fin: number) => {
    const l = texte.slice(debut, fin > debut && texte.charCodeAt(fin - 1) === 13 ? fin - 1 : fin);
    if (l.trim() !== '') lignes.push(l);
  };
  for (let i = 0; i < texte.length; i++) {
    const c = texte.charCodeAt(i);
    if (c === 34) {
      // Every double quote flips the state: a doubled one inside quotes leaves it as it was.
      dansGuillemets = !dansGuillemets;
      if (dansGuillemets) ligneOuverture = numero;
    } else if (c === 10) {
      numero++;
      if (!dansGuillemets) {
        garder(i);
        debut = i + 1;
      }
    }
  }
  if (dansGuillemets) throw new ErreurCsv(messageGuillemetOuvert(ligneOuverture));
  garder(texte.length);
  return lignes;
}

/** ";" when the heading line holds one, else ",". */
export function separateurDe(entete: string): string {
  return entete.includes(';') ? ';' : ',';
}

/**
 * One line → trimmed cells. A double quote opens a quoted part wherever it stands; inside one, two
 * double quotes give one and a single one closes it; k separators outside quotes give k + 1 cells.
 */
export function analyserLigne(ligne: string, separateur: string): string[] {
  const cellules: string[] = [];
  let courante = '';
  let dansGuillemets = false;
  for (let i = 0; i < ligne.length; i++) {
    const c = ligne[i];
    if (dansGuillemets) {
      if (c !== '"') courante += c;
      else if (ligne[i + 1] === '"') {
        courante += '"';
        i++;
      } else dansGuillemets = false;
    } else if (c === '"') dansGuillemets = true;
    else if (c === separateur) {
      cellules.push(courante.trim());
      courante = '';
    } else courante += c;
  }
  cellules.push(courante.trim());
  return cellules;
}
