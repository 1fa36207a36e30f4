import { describe, expect, it } from 'vitest';
import { nettoyerFiche } from './nettoyage';
import { lireReponseChangement, lireReponseInstantane } from './protocole';

const http = (corps: unknown, statut = 200) => ({ statut, typeContenu: 'application/json', corps });

describe('values the phone cannot show are turned into text when it reads them', () => {
  it.each([
    [{ toString: 0 }, '{"toString":0}'],
    [{ valueOf: 'x', toString: 'y' }, '{"valueOf":"x","toString":"y"}'],
    [['a', 1], '["a",1]'],
    [{ a: { b: [] } }, '{"a":{"b":[]}}'],
    ['texte', 'texte'],
    [12, 12],
    [true, true],
    [null, null],
  ])('%j → %j', (valeur, attendu) => {
    expect(nettoyerFiche({ id: 'r1', theme_rencontre: valeur }).theme_rencontre).toEqual(attendu);
  });

  it('every value of a snapshot, a change answer and a conflict reads as text without throwing', () => {
    const poison = JSON.parse('{"id":"r1","theme_rencontre":{"toString":0},"__proto__":{"polluee":1},"participants_presents":{"valueOf":0}}') as Record<string, unknown>;
    const instantane = lireReponseInstantane(http({ ok: true, revision: 3, tables: { reunions_priere: [poison, ['pas une fiche'], 'texte'] } }));
    const accepte = lireReponseChangement(http({ ok: true, record: poison }));
    const conflit = lireReponseChangement(http({ ok: false, conflict: true, current: poison }, 409));
    const fiches = [
      ...(instantane.ok && 'tables' in instantane ? (instantane.tables?.reunions_priere ?? []) : []),
      accepte.ok ? accepte.record : undefined,
      'conflit' in conflit ? conflit.current : undefined,
    ];
    expect(fiches).toHaveLength(3);
    for (const f of fiches) {
      expect(f).toEqual({ id: 'r1', theme_rencontre: '{"toString":0}', participants_presents: '{"valueOf":0}' });
      for (const v of Object.values(f ?? {})) expect(() => `${v as string}`).not.toThrow();
      expect(({} as Record<string, unknown>).polluee).toBeUndefined();
    }
  });
});
