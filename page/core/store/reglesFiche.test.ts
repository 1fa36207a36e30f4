// The record rules are one list: the collaborators' tables are the catalogue's module tables, and a
// record typed in any module's form at the form's own length limits fits both the store's rules and
// the budget the sharing server applies, so the server never refuses what the form let through.
import { describe, expect, it } from 'vitest';
import { catalogueModules } from '../catalogue';
import { TABLES_MODULES } from '../db';
import { defautValeurs } from './validation';
import { longueurMaxSaisie, TABLES_COLLABORATEUR, tailleFiche, TAILLE_MAX_FICHE, LONGUEUR_MAX_TEXTE, LONGUEUR_MAX_LIGNE } from './reglesFiche';

describe('record rules', () => {
  it('let collaborators write the module tables, and only them', () => {
    expect([...TABLES_COLLABORATEUR]).toEqual([...TABLES_MODULES]);
  });

  it('give the form limits that keep a record within the store rules and the server budget', () => {
    expect(longueurMaxSaisie('textarea')).toBe(LONGUEUR_MAX_TEXTE);
    expect(longueurMaxSaisie('texte')).toBe(LONGUEUR_MAX_LIGNE);
    for (const m of catalogueModules) {
      const fiche: Record<string, unknown> = {
        id: crypto.randomUUID(),
        op_uuid: crypto.randomUUID(),
        version_enregistrement: 9_007_199_254_740_991,
        cree_le: '2026-11-29T08:30:00.000Z',
        modifie_le: '2026-11-29T08:30:00.000Z',
        est_exemple: false,
        est_formation: false,
      };
      for (const c of m.champs) {
        const max = longueurMaxSaisie(c.type);
        if (max !== undefined) fiche[c.cle] = '\u{1F64F}'.repeat(max / 2);
        else if (c.type === 'date') fiche[c.cle] = '29/11/2026';
        else if (c.options) fiche[c.cle] = c.options.reduce((a, b) => (b.length > a.length ? b : a), '');
        else fiche[c.cle] = 9_007_199_254_740_991;
      }
      expect(defautValeurs(fiche), m.id).toBeNull();
      expect(tailleFiche(fiche), m.id).toBeLessThanOrEqual(TAILLE_MAX_FICHE);
    }
  });

  it('count names and texts by their length and other values by a fixed amount', () => {
    expect(tailleFiche({ ab: 'cde', f: '\u{1F64F}' })).toBe(2 + 3 + 1 + 2);
    expect(tailleFiche({ n: 123456789012, b: true, z: null })).toBe(3 + 3 * 8);
  });
});
