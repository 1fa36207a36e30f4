// Amounts written out in French words, as printed on receipts.
import { lireNombre } from './montants';

const UNITES = [
  'zéro', 'un', 'deux', 'trois', 'quatre', 'cinq', 'six', 'sept', 'huit', 'neuf',
  'dix', 'onze', 'douze', 'treize', 'quatorze', 'quinze', 'seize', 'dix-sept', 'dix-huit', 'dix-neuf',
];
const DIZAINES = ['', 'dix', 'vingt', 'trente', 'quarante', 'cinquante', 'soixante', 'soixante', 'quatre-vingt', 'quatre-vingt'];

/** 0–99. `final` allows the plural of "quatre-vingts" (nothing follows it). */
function moinsDeCent(n: number, final: boolean): string {
  if (n < 20) return UNITES[n];
  const dizaine = Math.floor(n / 10);
  const unite = n % 10;
  if (dizaine === 7 || dizaine === 9) {
    if (n === 71) return 'soixante et onze';
    return `${DIZAINES[dizaine]}-${UNITES[10 + unite]}`;
  }
  if (dizaine === 8) {
    if (unite === 0) return final ? 'quatre-vingts' : 'quatre-vingt';
    return `quatre-vingt-${UNITES[unite]}`;
  }
  if (unite === 0) return DIZAINES[dizaine];
  if (unite === 1) return `${DIZAINES[dizaine]} et un`;
  return `${DIZAINES[dizaine]}-${UNITES[unite]}`;
}

/** 0–999. */
function moinsDeMille(n: number, final: boolean): string {
  const centaines = Math.floor(n / 100);
  const reste = n % 100;
  if (centaines === 0) return moinsDeCent(reste, final);
  let tete = centaines === 1 ? 'cent' : `${UNITES[centaines]} cent`;
  if (centaines > 1 && reste === 0 && final) tete += 's';
  return reste === 0 ? tete : `${tete} ${moinsDeCent(reste, final)}`;
}

/** Words of a non-negative integer; above 999 milliards the milliards count is itself written out. */
function entierEnLettres(n: number, final: boolean): string {
  if (n < 1000) return moinsDeMille(n, final);
  const milliards = Math.floor(n / 1e9);
  let reste = n - milliards * 1e9;
  const millions = Math.floor(reste / 1e6);
  reste -= millions * 1e6;
  const milliers = Math.floor(reste / 1000);
  const unites = reste - milliers * 1000;
  const parties: string[] = [];
  if (milliards > 0) parties.push(`${entierEnLettres(milliards, true)} milliard${milliards > 1 ? 's' : ''}`);
  if (millions > 0) parties.push(`${moinsDeMille(millions, true)} million${millions > 1 ? 's' : ''}`);
  if (milliers > 0) parties.push(milliers === 1 ? 'mille' : `${moinsDeMille(milliers, false)} mille`);
  if (unites > 0) parties.push(moinsDeMille(unites, final));
  return parties.join(' ');
}

/** French words of the integral part: 80 → "quatre-vingts", 71000 → "soixante et onze mille". */
export function nombreEnLettres(nombre: unknown): string {
  const valeur = lireNombre(nombre);
  const entier = Math.trunc(Math.abs(valeur));
  if (entier === 0) return 'zéro';
  const mots = entierEnLettres(entier, true);
  return valeur < 0 ? `moins ${mots}` : mots;
}

/** Currency words: "FCFA" → "francs CFA" / "franc CFA". */
export function nomDevise(devise = 'FCFA', pluriel = true): string {
  const code = String(devise ?? '').trim().toUpperCase();
  if (code === 'CDF') return pluriel ? 'francs congolais' : 'franc congolais';
  if (code === 'EUR' || code === '€') return pluriel ? 'euros' : 'euro';
  if (code === 'USD' || code === '$') return pluriel ? 'dollars américains' : 'dollar américain';
  return pluriel ? 'francs CFA' : 'franc CFA';
}

/**
 * French puts "de" between a count ending in million(s) or milliard(s) and what is counted
 * ("un million de francs CFA", "deux milliards d'euros"), never after a count that goes on
 * ("un million deux cent mille francs CFA").
 */
function liaison(mots: string, nomCompte: string): string {
  if (!/(?:^| )(?:millions?|milliards?)$/.test(mots)) return ' ';
  return /^[aeiouyéèê]/i.test(nomCompte) ? " d'" : ' de ';
}

/** 18500 → "Dix-huit mille cinq cents francs CFA"; 1 → "Un franc CFA"; 1000000 → "Un million de francs CFA". */
export function montantEnLettres(montant: unknown, devise = 'FCFA'): string {
  const arrondi = Math.round(lireNombre(montant));
  const mots = nombreEnLettres(arrondi);
  const nom = nomDevise(devise, Math.abs(arrondi) > 1);
  const texte = `${mots}${liaison(mots, nom)}${nom}`;
  return texte.charAt(0).toUpperCase() + texte.slice(1);
}
