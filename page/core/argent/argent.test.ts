import { describe, expect, it } from 'vitest';
import { estDocumentMonetaire } from './documentMonetaire';
import { montantEnLettres, nombreEnLettres, nomDevise } from './enLettres';
import { formaterMontant } from './montants';

describe('formaterMontant', () => {
  it.each([
    [18500, 'FCFA', '18 500 FCFA'],
    [-2500.4, 'FCFA', '-2 500 FCFA'],
    ['', 'FCFA', '0 FCFA'],
    [null, 'FCFA', '0 FCFA'],
    ['abc', 'FCFA', '0 FCFA'],
    [Number.NaN, 'FCFA', '0 FCFA'],
    [1234567.5, 'FCFA', '1 234 568 FCFA'],
    [2.5, 'FCFA', '3 FCFA'],
    [-2.5, 'FCFA', '-2 FCFA'],
    [-0.4, 'FCFA', '0 FCFA'],
    [999, 'FCFA', '999 FCFA'],
    [1000, 'CDF', '1 000 CDF'],
    ['  1500 ', 'FCFA', '1 500 FCFA'],
    [1e21, 'FCFA', '1 000 000 000 000 000 000 000 FCFA'],
  ])('%j %s → %s', (montant, devise, attendu) => {
    expect(formaterMontant(montant, devise)).toBe(attendu);
  });

  it('uses FCFA by default', () => {
    expect(formaterMontant(5000)).toBe('5 000 FCFA');
  });
});

describe('nombreEnLettres', () => {
  it.each([
    [0, 'zéro'],
    [1, 'un'],
    [16, 'seize'],
    [17, 'dix-sept'],
    [21, 'vingt et un'],
    [22, 'vingt-deux'],
    [61, 'soixante et un'],
    [70, 'soixante-dix'],
    [71, 'soixante et onze'],
    [72, 'soixante-douze'],
    [79, 'soixante-dix-neuf'],
    [80, 'quatre-vingts'],
    [81, 'quatre-vingt-un'],
    [89, 'quatre-vingt-neuf'],
    [90, 'quatre-vingt-dix'],
    [91, 'quatre-vingt-onze'],
    [99, 'quatre-vingt-dix-neuf'],
    [100, 'cent'],
    [101, 'cent un'],
    [180, 'cent quatre-vingts'],
    [181, 'cent quatre-vingt-un'],
    [200, 'deux cents'],
    [201, 'deux cent un'],
    [280, 'deux cent quatre-vingts'],
    [1000, 'mille'],
    [1001, 'mille un'],
    [2000, 'deux mille'],
    [18500, 'dix-huit mille cinq cents'],
    [71000, 'soixante et onze mille'],
    [80000, 'quatre-vingt mille'],
    [200000, 'deux cent mille'],
    [280000, 'deux cent quatre-vingt mille'],
    [1000000, 'un million'],
    [1001000, 'un million mille'],
    [2000000, 'deux millions'],
    [80000000, 'quatre-vingts millions'],
    [200000000, 'deux cents millions'],
    [1000000000, 'un milliard'],
    [2000000000, 'deux milliards'],
    [1234567, 'un million deux cent trente-quatre mille cinq cent soixante-sept'],
    [3001002003, 'trois milliards un million deux mille trois'],
    [1000000000000, 'mille milliards'],
    [-42, 'moins quarante-deux'],
    [-80, 'moins quatre-vingts'],
    [12.9, 'douze'],
    [-12.9, 'moins douze'],
    [-0.5, 'zéro'],
    [Number.NaN, 'zéro'],
    [Number.POSITIVE_INFINITY, 'zéro'],
  ])('%d → %s', (n, attendu) => {
    expect(nombreEnLettres(n)).toBe(attendu);
  });
});

describe('montantEnLettres and nomDevise', () => {
  it.each([
    [18500, 'FCFA', 'Dix-huit mille cinq cents francs CFA'],
    [1, 'FCFA', 'Un franc CFA'],
    [0, 'FCFA', 'Zéro franc CFA'],
    [71, 'CDF', 'Soixante et onze francs congolais'],
    [1, 'cdf ', 'Un franc congolais'],
    [1.6, 'FCFA', 'Deux francs CFA'],
    [1.4, 'XOF', 'Un franc CFA'],
    [0.4, 'XAF', 'Zéro franc CFA'],
    [-1, 'FCFA', 'Moins un franc CFA'],
    [-5, 'FCFA', 'Moins cinq francs CFA'],
    [2, 'EUR', 'Deux euros'],
    [1, '€', 'Un euro'],
    [1, 'USD', 'Un dollar américain'],
    [1000, '$', 'Mille dollars américains'],
    [80, 'FCFA', 'Quatre-vingts francs CFA'],
    // Round millions and milliards take "de" before the currency; anything after them does not.
    [200000000, 'FCFA', 'Deux cents millions de francs CFA'],
    [1000000, 'FCFA', 'Un million de francs CFA'],
    [2000000000, 'FCFA', 'Deux milliards de francs CFA'],
    [1000000000, 'CDF', 'Un milliard de francs congolais'],
    [3001000000, 'EUR', 'Trois milliards un million d\'euros'],
    [-1000000, 'FCFA', 'Moins un million de francs CFA'],
    [1000000000000, 'FCFA', 'Mille milliards de francs CFA'],
    [1200000, 'FCFA', 'Un million deux cent mille francs CFA'],
    [1000001, 'FCFA', 'Un million un francs CFA'],
    [2001000, 'USD', 'Deux millions mille dollars américains'],
    [80000000, 'FCFA', 'Quatre-vingts millions de francs CFA'],
  ])('%d %s → %s', (montant, devise, attendu) => {
    expect(montantEnLettres(montant, devise)).toBe(attendu);
  });

  it('defaults to francs CFA in the plural', () => {
    expect(nomDevise()).toBe('francs CFA');
    expect(nomDevise('FCFA', false)).toBe('franc CFA');
    expect(nomDevise('quelconque')).toBe('francs CFA');
    expect(montantEnLettres(2)).toBe('Deux francs CFA');
  });
});

describe('estDocumentMonetaire', () => {
  it.each([
    ['Mouvement de caisse Reçu', 'caisse_velisa', true],
    ['Réunion de prière Feuille de conduite', 'reunions_priere', false],
    ['Membre du groupe Registre officiel', 'membres_groupe', false],
    ['Sujet Cahier', 'sujets_intercession', false],
    ['Enseignement biblique Support', 'enseignements_bibliques', false],
    ['QUITTANCE de loyer', 'autre', true],
    ['Règlement', 'x', true],
  ])('%s / %s → %s', (texte, table, attendu) => {
    expect(estDocumentMonetaire(texte, table)).toBe(attendu);
  });
});
