// Dates are typed and shown as "JJ/MM/AAAA" and stored in that form in records.

export interface ResultatDate {
  valide: boolean;
  /** French message when the date is refused. */
  erreur?: string;
  /** AAAA-MM-JJ when the date is valid and complete. */
  iso?: string;
}

const FORMAT_FR = /^(\d{2})\/(\d{2})\/(\d{4})$/;
const DEBUT_ISO = /^(\d{4})-(\d{2})-(\d{2})/;

export const MESSAGE_FORMAT_DATE = 'Format attendu : JJ/MM/AAAA (ex. 20/11/2026).';
export const MESSAGE_MOIS = 'Le mois doit être compris entre 01 et 12.';
export const MESSAGE_ANNEE = "L'année doit être comprise entre 1900 et 2100.";
export const MESSAGE_JOUR = 'Le jour doit être compris entre 01 et 31.';
export const MESSAGE_DATE_OBLIGATOIRE = 'La date est obligatoire (format JJ/MM/AAAA).';

function joursDansMois(mois: number, annee: number): number {
  if (mois === 2) {
    const bissextile = (annee % 4 === 0 && annee % 100 !== 0) || annee % 400 === 0;
    return bissextile ? 29 : 28;
  }
  return [4, 6, 9, 11].includes(mois) ? 30 : 31;
}

/** Full validation of a finished date. */
export function validerDateFr(texte: string): ResultatDate {
  const t = String(texte ?? '').trim();
  const m = FORMAT_FR.exec(t);
  if (!m) return { valide: false, erreur: MESSAGE_FORMAT_DATE };
  const [, jj, mm, aaaa] = m;
  const jour = Number(jj);
  const mois = Number(mm);
  const annee = Number(aaaa);
  if (mois < 1 || mois > 12) return { valide: false, erreur: MESSAGE_MOIS };
  if (annee < 1900 || annee > 2100) return { valide: false, erreur: MESSAGE_ANNEE };
  if (jour < 1 || jour > joursDansMois(mois, annee)) {
    return { valide: false, erreur: `La date ${t} n'existe pas dans le calendrier.` };
  }
  return { valide: true, iso: `${aaaa}-${mm}-${jj}` };
}

/** Validation while typing: an unfinished date is not an error. */
export function validerDateSaisie(texte: string, obligatoire = false): ResultatDate {
  const t = String(texte ?? '').trim();
  if (t === '') return obligatoire ? { valide: false, erreur: MESSAGE_DATE_OBLIGATOIRE } : { valide: true };
  const chiffres = t.replace(/\D/g, '');
  if (chiffres.length >= 2) {
    const jour = Number(chiffres.slice(0, 2));
    if (jour < 1 || jour > 31) return { valide: false, erreur: MESSAGE_JOUR };
  }
  if (chiffres.length >= 4) {
    const mois = Number(chiffres.slice(2, 4));
    if (mois < 1 || mois > 12) return { valide: false, erreur: MESSAGE_MOIS };
  }
  if (t.length === 10) {
    const complet = validerDateFr(t);
    return complet.valide ? { valide: true } : { valide: false, erreur: complet.erreur };
  }
  return { valide: true };
}

/** "AAAA-MM-JJ…" becomes "JJ/MM/AAAA"; any other text is returned unchanged. */
export function isoVersDateFr(texte: string): string {
  const t = String(texte ?? '');
  const m = DEBUT_ISO.exec(t.trim());
  if (!m) return t;
  return `${m[3]}/${m[2]}/${m[1]}`;
}

/** Rewrites typed text into the JJ/MM/AAAA mask; a pasted ISO date is converted. */
export function masquerDateSaisie(texte: string): string {
  const t = String(texte ?? '').trim();
  if (DEBUT_ISO.test(t)) return isoVersDateFr(t);
  const chiffres = t.replace(/\D/g, '').slice(0, 8);
  if (chiffres.length <= 2) return chiffres;
  if (chiffres.length <= 4) return `${chiffres.slice(0, 2)}/${chiffres.slice(2)}`;
  return `${chiffres.slice(0, 2)}/${chiffres.slice(2, 4)}/${chiffres.slice(4)}`;
}

const deuxChiffres = (n: number): string => String(n).padStart(2, '0');

/** Today's local date as "JJ/MM/AAAA". */
export function dateDuJour(maintenant: Date = new Date()): string {
  const annee = String(maintenant.getFullYear()).padStart(4, '0');
  return `${deuxChiffres(maintenant.getDate())}/${deuxChiffres(maintenant.getMonth() + 1)}/${annee}`;
}

export interface SegmentDate {
  debut: number;
  fin: number;
}

/** Day, month or year part of "JJ/MM/AAAA" under a caret position (selected on double click or tap). */
export function segmentDate(position: number): SegmentDate {
  if (position <= 2) return { debut: 0, fin: 2 };
  if (position <= 5) return { debut: 3, fin: 5 };
  return { debut: 6, fin: 10 };
}

export interface SaisieDate {
  texte: string;
  /** Caret position in `texte`. */
  curseur: number;
}

const LARGEURS_SEGMENTS = [2, 2, 4];

/**
 * What a keystroke in the date box gives. `avant` is the box's text before it, `apres` the browser's
 * text after it and `curseur` the caret there. Typing at the end (or over a selection that reaches it)
 * follows the mask. An edit inside the text changes only the part it touches: the slashes stay where
 * they are, digits typed into a full part replace the ones after the caret, and the caret stays right
 * after what was typed — double-clicking the month of 29/11/2026 and typing 12 gives 29/12/2026.
 */
export function retaperDate(avant: string, apres: string, curseur: number): SaisieDate {
  const c = Math.max(0, Math.min(curseur, apres.length));
  // The changed span: [debut, fin) of `avant` became apres[debut, c).
  const fin = avant.length - (apres.length - c);
  const masque = (): SaisieDate => {
    const texte = masquerDateSaisie(apres);
    return { texte, curseur: texte.length };
  };
  if (fin >= avant.length || fin < 0 || apres.slice(c) !== avant.slice(fin)) return masque();
  let debut = 0;
  while (debut < Math.min(c, fin) && avant[debut] === apres[debut]) debut++;
  const insere = apres.slice(debut, c);
  if (DEBUT_ISO.test(apres.trim())) return masque();
  const segments = avant.split('/');
  if (segments.length > LARGEURS_SEGMENTS.length || segments.some((x, i) => x.length > LARGEURS_SEGMENTS[i] || /\D/.test(x))) {
    return masque();
  }

  // Segment starts in `avant`, then the digits of the changed span removed (the slashes are kept).
  const departs: number[] = [];
  segments.reduce((pos, x) => (departs.push(pos), pos + x.length + 1), 0);
  const restes = segments.map((x, i) => {
    const a = Math.max(0, Math.min(x.length, debut - departs[i]));
    const b = Math.max(0, Math.min(x.length, fin - departs[i]));
    return { garde: x.slice(0, a) + x.slice(b), coupe: a };
  });
  // The segment the change starts in takes the typed digits.
  let k = 0;
  while (k < segments.length - 1 && debut > departs[k] + segments[k].length) k++;
  const chiffres = insere.replace(/\D/g, '');
  const { garde, coupe } = restes[k];
  const place = LARGEURS_SEGMENTS[k] - coupe;
  const tapes = chiffres.slice(0, Math.max(0, place));
  const suite = garde.slice(coupe);
  const deborde = Math.max(0, coupe + tapes.length + suite.length - LARGEURS_SEGMENTS[k]);
  const nouveaux = restes.map((r) => r.garde);
  nouveaux[k] = garde.slice(0, coupe) + tapes + suite.slice(deborde);
  const texte = nouveaux.join('/');
  let pos = nouveaux.slice(0, k).reduce((n, x) => n + x.length + 1, 0) + coupe + tapes.length;
  // A slash typed just before a slash steps over it.
  if (!chiffres && insere.includes('/') && texte[pos] === '/') pos++;
  return { texte, curseur: pos };
}
