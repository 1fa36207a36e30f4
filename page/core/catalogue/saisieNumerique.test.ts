import { describe, expect, it } from 'vitest';
import { formaterValeurChamp } from './affichage';
import { estChampMonetaire } from './monetaire';
import { afficherSaisieNumerique, analyserSaisieNumerique, nombreOuZero, positionSaisieBrute } from './saisieNumerique';
import type { TypeChamp } from './types';

describe('analyserSaisieNumerique', () => {
  it.each<[unknown, number | '']>([
    ['12,5', 125],
    ['12.5', 125],
    ['1 234 567', 1234567],
    ['1\u00A0234', 1234],
    ['1\u202F234', 1234],
    ['3 500 FCFA', 3500],
    ['-42', -42],
    ['-0', 0],
    ['0', 0],
    ['007', 7],
    ['-', ''],
    ['.', ''],
    ['-.', ''],
    [',', ''],
    ['', ''],
    ['   ', ''],
    ['abc', ''],
    ['1-2', ''],
    ['--5', ''],
    [null, ''],
    [undefined, ''],
    [2500, 2500],
    [Number.NaN, ''],
  ])('%j → %j', (saisie, attendu) => {
    expect(analyserSaisieNumerique(saisie)).toBe(attendu);
  });
});

describe('afficherSaisieNumerique (hors focus)', () => {
  it.each<[unknown, string]>([
    [1234567, '1 234 567'],
    [-2500, '-2 500'],
    [999, '999'],
    [1000, '1 000'],
    [12.7, '12'],
    [-0.4, '0'],
    [0, '0'],
    ['', ''],
    [null, ''],
    ['25000', '25 000'],
    ['abc', ''],
  ])('%j → %j', (valeur, attendu) => {
    expect(afficherSaisieNumerique(valeur)).toBe(attendu);
  });
});

describe('positionSaisieBrute (le curseur quand la case prend le focus)', () => {
  it.each<[string, number, string, number]>([
    ['18 500', 0, '18500', 0],
    ['18 500', 6, '18500', 5],
    ['18 500', 2, '18500', 2],
    ['18 500', 3, '18500', 2],
    ['18 500', 4, '18500', 3],
    ['-2 500', 1, '-2500', 1],
    ['1 234 567', 5, '1234567', 4],
    ['12', 2, '12.7', 4],
    ['0', 1, '-0.4', 4],
    ['', 0, '', 0],
  ])('%j à %d → %j à %d', (affichee, position, brute, attendu) => {
    expect(positionSaisieBrute(affichee, position, brute)).toBe(attendu);
  });
});

describe('nombreOuZero', () => {
  it.each<[unknown, number]>([
    [18500, 18500],
    ['18500', 18500],
    ['18 500', 18500],
    ['2,5', 2.5],
    ['', 0],
    [undefined, 0],
    [null, 0],
    ['abc', 0],
    [Number.NaN, 0],
    [Number.POSITIVE_INFINITY, 0],
  ])('%j → %j', (valeur, attendu) => {
    expect(nombreOuZero(valeur)).toBe(attendu);
  });
});

describe('estChampMonetaire', () => {
  it.each<[string, TypeChamp, boolean]>([
    // this catalogue
    ['montant_verse', 'montant', true],
    ['montant_attendu', 'montant', true],
    ['montant_mvt', 'montant', true],
    ['reste_a_payer', 'calcule', true],
    ['participants_presents', 'entier', false],
    ['jours_jeune', 'entier', false],
    ['duree_minutes', 'entier', false],
    // every "montant" field is money, whatever its key
    ['nb_places', 'montant', true],
    ['x', 'montant', true],
    // integers and calculated fields: exclusions first, any case
    ['nb_total', 'entier', false],
    ['TAUX_remise', 'calcule', false],
    ['total_annee', 'calcule', false],
    ['Solde_Final', 'calcule', true],
    ['total_general', 'entier', true],
    ['cotisation_due', 'entier', true],
    ['part_chauffeur', 'calcule', true],
    ['compteur', 'entier', false],
    // other types never
    ['montant_libre', 'texte', false],
    ['total', 'select', false],
    ['solde', 'textarea', false],
  ])('%s (%s) → %s', (cle, type, attendu) => {
    expect(estChampMonetaire(cle, type)).toBe(attendu);
  });
});

describe('formaterValeurChamp', () => {
  const montant = { cle: 'montant_verse', type: 'montant' as const };
  const reste = { cle: 'reste_a_payer', type: 'calcule' as const };
  const entier = { cle: 'participants_presents', type: 'entier' as const };
  const texte = { cle: 'theme_rencontre', type: 'texte' as const };
  const date = { cle: 'date_reunion', type: 'date' as const };

  it.each<[{ cle: string; type: TypeChamp }, unknown, string | undefined, string]>([
    [montant, 18500, undefined, '18 500 FCFA'],
    [montant, '18 500', undefined, '18 500 FCFA'],
    [montant, '1\u202F234,6', undefined, '1 235 FCFA'],
    [montant, '', undefined, '0 FCFA'],
    [montant, undefined, undefined, '0 FCFA'],
    [montant, 'abc', undefined, '0 FCFA'],
    [montant, 2500, 'XAF', '2 500 XAF'],
    [montant, -2500.4, undefined, '-2 500 FCFA'],
    [reste, 5000, undefined, '5 000 FCFA'],
    [entier, 1234567, undefined, '1 234 567'],
    [entier, '1234', undefined, '1 234'],
    [entier, 12.6, undefined, '13'],
    [entier, 'beaucoup', undefined, 'beaucoup'],
    [entier, '', undefined, '—'],
    [texte, '  Persévérer  ', undefined, 'Persévérer'],
    [texte, '', undefined, '—'],
    [texte, '   ', undefined, '—'],
    [texte, null, undefined, '—'],
    [date, '29/11/2026', undefined, '29/11/2026'],
    [{ cle: 'statut', type: 'statut' }, 'Tenue', undefined, 'Tenue'],
  ])('%j, %j', (champ, valeur, devise, attendu) => {
    expect(devise === undefined ? formaterValeurChamp(champ, valeur) : formaterValeurChamp(champ, valeur, devise)).toBe(
      attendu,
    );
  });
});
