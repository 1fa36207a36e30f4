import { describe, expect, it } from 'vitest';
import { stockageMemoire, stockagePlein } from '../../essais/stockage';
import * as cles from './cles';
import { effacer, ecrire, ecrireJson, lire, lireObjet, type StockageSimple } from './stockage';

function memoire(): StockageSimple & { donnees: Map<string, string> } {
  const donnees = new Map<string, string>();
  return {
    donnees,
    getItem: (c) => donnees.get(c) ?? null,
    setItem: (c, v) => void donnees.set(c, v),
    removeItem: (c) => void donnees.delete(c),
  };
}

const refuse: StockageSimple = {
  getItem: () => {
    throw new Error('SecurityError');
  },
  setItem: () => {
    throw new Error('QuotaExceededError');
  },
  removeItem: () => {
    throw new Error('SecurityError');
  },
};

describe('stockage du navigateur', () => {
  it('lit, écrit et efface ; un stockage refusé ou absent se lit vide et ne lève jamais', () => {
    const s = memoire();
    ecrire(s, 'talvor-x', 'a');
    expect(lire(s, 'talvor-x')).toBe('a');
    effacer(s, 'talvor-x');
    expect(lire(s, 'talvor-x')).toBeNull();
    for (const st of [refuse, null]) {
      expect(lire(st, 'talvor-x')).toBeNull();
      expect(lireObjet(st, 'talvor-x')).toBeNull();
      expect(() => ecrire(st, 'talvor-x', 'a')).not.toThrow();
      expect(() => ecrireJson(st, 'talvor-x', { a: 1 })).not.toThrow();
      expect(() => effacer(st, 'talvor-x')).not.toThrow();
    }
  });

  it.each([
    ['{"a":1}', { a: 1 }],
    ['{cassé', null],
    ['[1,2]', null],
    ['"texte"', null],
    ['null', null],
    ['42', null],
  ])('lireObjet de %s → %j', (texte, attendu) => {
    const s = memoire();
    s.setItem('talvor-x', texte);
    expect(lireObjet(s, 'talvor-x')).toEqual(attendu);
  });

  it('une valeur impossible à écrire en JSON n’est pas gardée, et l’appelant le sait', () => {
    const s = memoire();
    const boucle: Record<string, unknown> = {};
    boucle.soi = boucle;
    expect(ecrireJson(s, 'talvor-x', boucle)).toBe(false);
    expect(s.donnees.size).toBe(0);
  });

  it('une écriture que le stockage ne garde pas (plein, refusé, absent) est signalée ; une écriture gardée aussi', () => {
    expect(ecrire(memoire(), 'talvor-x', 'a')).toBe(true);
    expect(ecrireJson(memoire(), 'talvor-x', [1])).toBe(true);
    for (const st of [stockagePlein(), refuse, null]) {
      expect(ecrire(st, 'talvor-x', 'a')).toBe(false);
      expect(ecrireJson(st, 'talvor-x', { a: 1 })).toBe(false);
      expect(lire(st, 'talvor-x')).toBeNull();
    }
    // At the limit, a write that frees room still passes.
    const s = stockageMemoire({ 'talvor-x': 'abcdef' }, 'talvor-x'.length + 6);
    expect(ecrire(s, 'talvor-x', 'abcdefg')).toBe(false);
    expect(ecrire(s, 'talvor-x', 'ab')).toBe(true);
    expect(lire(s, 'talvor-x')).toBe('ab');
  });

  it('toutes les clés portent le préfixe « talvor- »', () => {
    const valeurs = [
      cles.CLE_SESSION,
      cles.CLE_BROUILLON_INITIALISATION,
      cles.CLE_THEME,
      cles.cleThemeCompte('u1'),
      cles.CLE_AFFICHAGE_LARGE,
      cles.CLE_AFFICHAGE_TELEPHONE,
      cles.cleAffichage(true, 'u1'),
      cles.cleBrouillonModule('module1', true),
      cles.CLE_ORIENTATION_DOCUMENTS,
      cles.CLE_ALIGNEMENT_TABLEAUX,
    ];
    for (const v of valeurs) expect(v).toMatch(/^talvor-[a-z0-9-]+$/);
    expect(cles.cleAffichage(false)).toBe('talvor-form-affichage');
    expect(cles.cleAffichage(true, 'u1')).toBe('talvor-form-affichage-android-u1');
    expect(cles.cleThemeCompte('u1')).toBe('talvor-theme-u1');
    expect(cles.CLE_ORIENTATION_DOCUMENTS).toBe('talvor-doc-orientation-v1');
    expect(cles.CLE_ALIGNEMENT_TABLEAUX).toBe('talvor-table-align-v1');
  });
});
