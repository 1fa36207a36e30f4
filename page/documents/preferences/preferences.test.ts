import { describe, expect, it } from 'vitest';
import {
  alignementEffectif,
  alignementParDefaut,
  alignerCellule,
  alignerColonne,
  changerDensite,
  enregistrerPreferencesAlignement,
  lirePreferencesAlignement,
  nettoyerPreferencesAlignement,
  nombreReglagesAlignement,
  preferencesAlignementParDefaut,
  reinitialiserAlignement,
} from './alignement';
import { CLE_ALIGNEMENT_TABLEAUX, CLE_ORIENTATION_DOCUMENTS } from '../../core/stockage/cles';
import {
  enregistrerOrientation,
  lirePreferencesOrientation,
  orientationPour,
  retablirOrientations,
} from './orientation';
import type { StockageSimple } from '../../core/stockage/stockage';

function memoire(initial: Record<string, string> = {}): StockageSimple & { donnees: Map<string, string> } {
  const donnees = new Map(Object.entries(initial));
  return {
    donnees,
    getItem: (c) => donnees.get(c) ?? null,
    setItem: (c, v) => void donnees.set(c, v),
    removeItem: (c) => void donnees.delete(c),
  };
}

const enPanne: StockageSimple = {
  getItem: () => {
    throw new Error('refusé');
  },
  setItem: () => {
    throw new Error('plein');
  },
  removeItem: () => {
    throw new Error('refusé');
  },
};

const DEFAUTS = { fiche: 'portrait', liste: 'landscape', vierge: 'landscape', contrat: 'portrait', derniere: 'portrait' };

describe('orientation preferences', () => {
  it.each([
    ['nothing stored', undefined, DEFAUTS],
    ['not JSON', '{pas du json', DEFAUTS],
    ['not an object', '"landscape"', DEFAUTS],
    ['an array', '["portrait"]', DEFAUTS],
    ['a bad field among good ones', '{"liste":"Paysage","fiche":"landscape","vierge":"portrait"}', { ...DEFAUTS, fiche: 'landscape', vierge: 'portrait' }],
    ['case matters', '{"fiche":"LANDSCAPE","derniere":"landscape"}', { ...DEFAUTS, derniere: 'landscape' }],
  ])('%s', (_cas, stocke, attendu) => {
    const s = memoire(stocke === undefined ? {} : { [CLE_ORIENTATION_DOCUMENTS]: stocke });
    expect(lirePreferencesOrientation(s)).toEqual(attendu);
  });

  it('storage that throws or is missing reads as the defaults and writes nothing', () => {
    expect(lirePreferencesOrientation(enPanne)).toEqual(DEFAUTS);
    expect(lirePreferencesOrientation(null)).toEqual(DEFAUTS);
    expect(enregistrerOrientation(enPanne, 'fiche', 'landscape')).toEqual({ ...DEFAUTS, fiche: 'landscape', derniere: 'landscape' });
    expect(retablirOrientations(enPanne)).toEqual(DEFAUTS);
  });

  it('a choice sets its kind and the last choice only, and a reset brings back the recommendations', () => {
    const s = memoire();
    const apres = enregistrerOrientation(s, 'vierge', 'portrait');
    expect(apres).toEqual({ ...DEFAUTS, vierge: 'portrait' });
    expect(enregistrerOrientation(s, 'vierge', 'landscape')).toEqual({ ...DEFAUTS, derniere: 'landscape' });
    expect(JSON.parse(s.donnees.get(CLE_ORIENTATION_DOCUMENTS) ?? '')).toEqual({ ...DEFAUTS, derniere: 'landscape' });
    enregistrerOrientation(s, 'fiche', 'landscape');
    expect(orientationPour(s, 'fiche')).toBe('landscape');
    expect(retablirOrientations(s)).toEqual(DEFAUTS);
    expect(s.donnees.has(CLE_ORIENTATION_DOCUMENTS)).toBe(false);
    expect(orientationPour(s, 'fiche')).toBe('portrait');
  });
});

describe('table alignment preferences', () => {
  it.each([
    ['not an object', '42', preferencesAlignementParDefaut()],
    ['unknown spacing', '{"densiteGlobale":"large"}', preferencesAlignementParDefaut()],
    [
      'members outside the allowed sets are dropped, empty overrides disappear',
      '{"densiteGlobale":"confort","colonnes":{"a":{"h":"justify","v":"top"},"b":{"h":1}},"cellules":{"x::a":{"pad":"compact","z":1},"y::a":"left"}}',
      { densiteGlobale: 'confort', colonnes: { a: { v: 'top' } }, cellules: { 'x::a': { pad: 'compact' } } },
    ],
    ['overrides that are not maps', '{"colonnes":[{"h":"left"}],"cellules":"x"}', preferencesAlignementParDefaut()],
  ])('cleaning: %s', (_cas, stocke, attendu) => {
    expect(nettoyerPreferencesAlignement(JSON.parse(stocke))).toEqual(attendu);
  });

  it('a stored "__proto__" key stays a plain key', () => {
    const p = nettoyerPreferencesAlignement(JSON.parse('{"colonnes":{"__proto__":{"h":"right"}}}'));
    expect(Object.getPrototypeOf(p.colonnes)).toBe(Object.prototype);
    expect(Object.hasOwn(p.colonnes, '__proto__')).toBe(true);
  });

  it.each([
    ['montant_mvt', 'montant', 'right'],
    ['nb_presents', 'entier', 'right'],
    ['reste_a_payer', 'calcule', 'right'],
    ['duree', 'calcule', 'left'],
    ['frais_transport', 'texte', 'right'],
    ['date_reunion', 'date', 'center'],
    ['statut', 'statut', 'center'],
    ['numero_piece', 'texte', 'center'],
    ['id', 'texte', 'center'],
    ['id_membre', 'texte', 'center'],
    ['idee', 'texte', 'left'],
    ['etat_sujet', 'select', 'center'],
    ['theme_rencontre', 'texte', 'left'],
    ['MONTANT', 'TEXTE', 'right'],
  ])('default alignment of %s (%s) is %s', (cle, type, attendu) => {
    expect(alignementParDefaut(cle, type)).toBe(attendu);
  });

  it('a cell override beats a column override, which beats the defaults', () => {
    let p = changerDensite(preferencesAlignementParDefaut(), 'compact');
    p = alignerColonne(p, 'theme', { h: 'right', v: 'bottom' });
    p = alignerCellule(p, 'r1', 'theme', { h: 'center' });
    expect(alignementEffectif(p, 'r1', 'theme', 'texte')).toEqual({ h: 'center', v: 'bottom', pad: 'compact' });
    expect(alignementEffectif(p, 'r2', 'theme', 'texte')).toEqual({ h: 'right', v: 'bottom', pad: 'compact' });
    expect(alignementEffectif(p, 'r2', 'autre', 'montant')).toEqual({ h: 'right', v: 'middle', pad: 'compact' });
    p = alignerCellule(p, 'r1', 'theme', { pad: 'confort' });
    expect(p.cellules['r1::theme']).toEqual({ h: 'center', pad: 'confort' });
    expect(nombreReglagesAlignement(p)).toBe(3);
  });

  it('each module keeps its own entry; a reset stores the empty record', () => {
    const s = memoire();
    const p = alignerColonne(changerDensite(preferencesAlignementParDefaut(), 'confort'), 'x', { h: 'left' });
    enregistrerPreferencesAlignement(s, 'module1', p);
    enregistrerPreferencesAlignement(s, 'module2', changerDensite(p, 'compact'));
    expect(lirePreferencesAlignement(s, 'module1')).toEqual(p);
    expect(nombreReglagesAlignement(lirePreferencesAlignement(s, 'module1'))).toBe(2);
    expect(reinitialiserAlignement(s, 'module1')).toEqual(preferencesAlignementParDefaut());
    expect(JSON.parse(s.donnees.get(CLE_ALIGNEMENT_TABLEAUX) ?? '')).toEqual({
      module2: { ...p, densiteGlobale: 'compact' },
      module1: preferencesAlignementParDefaut(),
    });
    expect(lirePreferencesAlignement(enPanne, 'module1')).toEqual(preferencesAlignementParDefaut());
  });
});
