// Numeric text boxes ("entier", "montant"): what typed text becomes, and how the value shows.

import { grouperChiffres } from '../argent/montants';

const BLANCS = /[ \u00A0\u202F]/g;

/**
 * Typed text → number, or '' when nothing usable was typed. Blanks are removed, the first comma
 * becomes a point, then everything but digits and "-" is dropped: a decimal separator is
 * therefore dropped too ("12,5" gives 125), amounts being integral.
 */
export function analyserSaisieNumerique(texte: unknown): number | '' {
  if (typeof texte === 'number') return Number.isFinite(texte) ? texte : '';
  const reste = String(texte ?? '')
    .replace(BLANCS, '')
    .replace(',', '.')
    .replace(/[^0-9-]/g, '');
  if (reste === '' || reste === '-' || reste === '.' || reste === '-.') return '';
  const n = Number(reste);
  if (!Number.isFinite(n)) return '';
  return n === 0 ? 0 : n;
}

/** Value of a numeric box while it does not have the focus: integral part, thousands spaced. */
export function afficherSaisieNumerique(valeur: unknown): string {
  if (valeur === null || valeur === undefined || valeur === '') return '';
  const n = typeof valeur === 'number' ? valeur : analyserSaisieNumerique(valeur);
  if (n === '' || !Number.isFinite(n)) return '';
  const entier = Math.trunc(n);
  return `${entier < 0 ? '-' : ''}${grouperChiffres(entier)}`;
}

/** Value of a numeric box with the focus: the raw number. */
export function saisieBruteNumerique(valeur: unknown): string {
  if (valeur === null || valeur === undefined) return '';
  return String(valeur);
}

/**
 * Where a caret at `position` in the grouped text lands in the raw text: after as many characters as
 * precede it once the group spaces are gone. The end stays the end, so a whole selection stays whole.
 */
export function positionSaisieBrute(affichee: string, position: number, brute: string): number {
  if (position >= affichee.length) return brute.length;
  return Math.min(affichee.slice(0, Math.max(0, position)).replace(BLANCS, '').length, brute.length);
}

/**
 * Reads a stored or displayed value as a number: blanks removed, first comma as decimal point.
 * Returns NaN when it does not read as one.
 */
export function lireNombreChamp(valeur: unknown): number {
  if (typeof valeur === 'number') return valeur;
  if (valeur === null || valeur === undefined) return NaN;
  const t = String(valeur).replace(BLANCS, '').replace(',', '.');
  if (t === '') return NaN;
  return Number(t);
}

/** number(x) of the formulas: the numeric value of x, 0 when absent, empty or not a number. */
export function nombreOuZero(valeur: unknown): number {
  const n = lireNombreChamp(valeur);
  return Number.isFinite(n) ? n : 0;
}
