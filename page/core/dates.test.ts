import { afterEach, describe, expect, it, vi } from 'vitest';
import {
  dateDuJour,
  isoVersDateFr,
  masquerDateSaisie,
  retaperDate,
  segmentDate,
  validerDateFr,
  validerDateSaisie,
} from './dates';

const FORMAT = 'Format attendu : JJ/MM/AAAA (ex. 20/11/2026).';
const MOIS = 'Le mois doit être compris entre 01 et 12.';
const ANNEE = "L'année doit être comprise entre 1900 et 2100.";
const JOUR = 'Le jour doit être compris entre 01 et 31.';
const absente = (t: string) => `La date ${t} n'existe pas dans le calendrier.`;

describe('validerDateFr', () => {
  it.each([
    ['29/11/2026', '2026-11-29'],
    ['  29/02/2028 ', '2028-02-29'],
    ['29/02/2000', '2000-02-29'],
    ['01/01/1900', '1900-01-01'],
    ['31/12/2100', '2100-12-31'],
    ['30/04/2026', '2026-04-30'],
  ])('accepte %j', (texte, iso) => {
    expect(validerDateFr(texte)).toEqual({ valide: true, iso });
  });

  it.each([
    ['31/02/2026', absente('31/02/2026')],
    ['29/02/2027', absente('29/02/2027')],
    ['29/02/1900', absente('29/02/1900')],
    ['31/04/2026', absente('31/04/2026')],
    [' 00/05/2026 ', absente('00/05/2026')],
    ['15/13/2026', MOIS],
    ['15/00/2026', MOIS],
    ['15/06/1899', ANNEE],
    ['15/06/2101', ANNEE],
    ['1/6/2026', FORMAT],
    ['2026-06-15', FORMAT],
    ['15-06-2026', FORMAT],
    ['', FORMAT],
    ['15/06/2026x', FORMAT],
    // the month is checked before the year, the year before the day
    ['99/13/1800', MOIS],
    ['31/02/1800', ANNEE],
  ])('refuse %j', (texte, erreur) => {
    const r = validerDateFr(texte);
    expect(r.valide).toBe(false);
    expect(r.erreur).toBe(erreur);
    expect(r.iso).toBeUndefined();
  });
});

describe('validerDateSaisie', () => {
  it.each([
    ['', false, true, undefined],
    ['   ', false, true, undefined],
    ['', true, false, 'La date est obligatoire (format JJ/MM/AAAA).'],
    ['2', true, true, undefined],
    ['29', false, true, undefined],
    ['00', false, false, JOUR],
    ['32/', false, false, JOUR],
    ['00/05/2026', false, false, JOUR],
    ['29/1', false, true, undefined],
    ['29/13', false, false, MOIS],
    ['29/00/20', false, false, MOIS],
    ['29/11/202', false, true, undefined],
    ['29/11/2026', true, true, undefined],
    ['31/02/2026', false, false, absente('31/02/2026')],
    ['15/06/1899', false, false, ANNEE],
    ['1/6/2026', false, false, MOIS], // digits read in order: day 16, month 20
  ])('%j (obligatoire %s)', (texte, obligatoire, valide, erreur) => {
    const r = validerDateSaisie(texte, obligatoire);
    expect(r.valide).toBe(valide);
    expect(r.erreur).toBe(erreur);
  });
});

describe('masquerDateSaisie', () => {
  it.each([
    ['', ''],
    ['2', '2'],
    ['29', '29'],
    ['291', '29/1'],
    ['2911', '29/11'],
    ['29112', '29/11/2'],
    ['29112026', '29/11/2026'],
    ['291120269999', '29/11/2026'],
    ['29/11/2026', '29/11/2026'],
    ['29.11.2026', '29/11/2026'],
    ['ab29cd11', '29/11'],
    ['2026-11-29', '29/11/2026'],
    [' 2026-11-29T08:30:00.000Z ', '29/11/2026'],
    ['2026-1-29', '20/26/129'],
  ])('%j → %j', (texte, attendu) => {
    expect(masquerDateSaisie(texte)).toBe(attendu);
  });

  it('retaper le masque ne le change pas', () => {
    for (const t of ['2', '29/1', '29/11/2', '29/11/2026']) expect(masquerDateSaisie(masquerDateSaisie(t))).toBe(t);
  });
});

describe('isoVersDateFr', () => {
  it.each([
    ['2026-11-29', '29/11/2026'],
    ['2026-11-29T23:59:59.999Z', '29/11/2026'],
    ['29/11/2026', '29/11/2026'],
    ['texte libre', 'texte libre'],
    ['', ''],
    ['2026-1-29', '2026-1-29'],
  ])('%j → %j', (texte, attendu) => {
    expect(isoVersDateFr(texte)).toBe(attendu);
  });
});

describe('dateDuJour', () => {
  afterEach(() => vi.useRealTimers());

  it('date locale, jour et mois sur deux chiffres', () => {
    expect(dateDuJour(new Date(2026, 0, 5, 23, 59))).toBe('05/01/2026');
    expect(dateDuJour(new Date(2026, 11, 31, 0, 0))).toBe('31/12/2026');
  });

  it("lit l'horloge quand aucune date n'est donnée", () => {
    vi.useFakeTimers();
    vi.setSystemTime(new Date(2028, 1, 29, 8, 0));
    expect(dateDuJour()).toBe('29/02/2028');
    expect(validerDateFr(dateDuJour()).valide).toBe(true);
  });
});

describe('segmentDate', () => {
  it.each([
    [0, 0, 2],
    [2, 0, 2],
    [3, 3, 5],
    [5, 3, 5],
    [6, 6, 10],
    [10, 6, 10],
    [42, 6, 10],
  ])('position %i → (%i, %i)', (position, debut, fin) => {
    expect(segmentDate(position)).toEqual({ debut, fin });
  });
});

describe('retaperDate', () => {
  // [text before, browser text after the keystroke, caret after it, expected text, expected caret]
  it.each<[string, string, number, string, number]>([
    // At the end: the mask.
    ['', '2', 1, '2', 1],
    ['29', '291', 3, '29/1', 4],
    ['29/11/202', '29/11/2026', 10, '29/11/2026', 10],
    ['29/11/2026', '2', 1, '2', 1],
    ['29/11/', '29/11/2', 7, '29/11/2', 7],
    ['29/11/2026', '29/11/2026-', 11, '29/11/2026', 10],
    ['', '2026-11-29', 10, '29/11/2026', 10],
    // The month selected, then 1 and 2 typed.
    ['29/11/2026', '29/1/2026', 4, '29/1/2026', 4],
    ['29/1/2026', '29/12/2026', 5, '29/12/2026', 5],
    // The day selected, then 0 and 5.
    ['29/11/2026', '0/11/2026', 1, '0/11/2026', 1],
    ['0/11/2026', '05/11/2026', 2, '05/11/2026', 2],
    // A digit typed into a full part replaces the one after the caret.
    ['29/12/20', '29/102/20', 5, '29/10/20', 5],
    ['29/12/20', '029/12/20', 1, '09/12/20', 1],
    ['29/12/20', '29/123/20', 6, '29/12/20', 5],
    // Erasing inside keeps the slashes; erasing a slash only moves the caret.
    ['29/11/2026', '29//2026', 3, '29//2026', 3],
    ['29/11/2026', '2911/2026', 2, '29/11/2026', 2],
    ['29/11/2026', '2/2026', 1, '2//2026', 1],
    // A selection across a slash, replaced by one digit.
    ['29/11/2026', '251/2026', 2, '25/1/2026', 2],
    // Letters typed inside are dropped, a slash changes nothing; a slash before a slash steps over it.
    ['29/1/2026', '29/1a/2026', 5, '29/1/2026', 4],
    ['29/1/2026', '29/1//2026', 5, '29/1/2026', 5],
  ])('%j puis %j (curseur %d) → %j, curseur %d', (avant, apres, curseur, texte, attendu) => {
    expect(retaperDate(avant, apres, curseur)).toEqual({ texte, curseur: attendu });
  });
});
