import { describe, expect, it } from 'vitest';
import {
  AVANCE_MAX_MS,
  dateDansLeFutur,
  defautBornesMutation,
  ficheHorsLimites,
  MESSAGE_DATE_FUTURE,
  MESSAGE_VERSION_HORS_LIMITES,
  tombstoneHorsLimites,
  VERSION_MAX,
  versionHorsLimites,
} from './bornesEchange';

const MAINTENANT = Date.parse('2026-12-14T10:00:00.000Z');
const iso = (ms: number) => new Date(ms).toISOString();

describe('bounds of received data', () => {
  it('the version limit is the sharing server\'s, 2^53 - 1', () => {
    expect(VERSION_MAX).toBe(2 ** 53 - 1);
  });

  it.each([
    { version: 1, hors: false },
    { version: VERSION_MAX - 1, hors: false },
    { version: VERSION_MAX, hors: true },
    { version: 1e300, hors: true },
    { version: '1e300', hors: true },
    { version: '12', hors: false },
    { version: undefined, hors: false },
    { version: 'abc', hors: false },
  ])('version $version out of bounds: $hors', ({ version, hors }) => {
    expect(versionHorsLimites(version)).toBe(hors);
  });

  it.each([
    { cas: 'now', instant: iso(MAINTENANT), futur: false },
    { cas: 'a day ahead exactly', instant: iso(MAINTENANT + AVANCE_MAX_MS), futur: false },
    { cas: 'a day and a second ahead', instant: iso(MAINTENANT + AVANCE_MAX_MS + 1000), futur: true },
    { cas: 'the year 9999', instant: '9999-12-31T23:59:59.999Z', futur: true },
    { cas: 'the past', instant: '2001-01-01T00:00:00.000Z', futur: false },
    { cas: 'not a date', instant: 'demain', futur: false },
    { cas: 'not a text', instant: 4e15, futur: false },
  ])('$cas', ({ instant, futur }) => {
    expect(dateDansLeFutur(instant, MAINTENANT)).toBe(futur);
    expect(tombstoneHorsLimites({ deleted_at: instant }, MAINTENANT)).toBe(futur);
  });

  it('a record is out of bounds by its version, creation or change instant', () => {
    const fiche = { id: 'r1', version_enregistrement: 3, cree_le: iso(MAINTENANT), modifie_le: iso(MAINTENANT) };
    expect(ficheHorsLimites(fiche, MAINTENANT)).toBe(false);
    expect(ficheHorsLimites({ ...fiche, version_enregistrement: 1e300 }, MAINTENANT)).toBe(true);
    expect(ficheHorsLimites({ ...fiche, cree_le: '9999-01-01T00:00:00.000Z' }, MAINTENANT)).toBe(true);
    expect(ficheHorsLimites({ ...fiche, modifie_le: '9999-01-01T00:00:00.000Z' }, MAINTENANT)).toBe(true);
  });

  it.each([
    { cas: 'a plain upsert', m: { type: 'upsert', record: { id: 'a', version_enregistrement: 2, modifie_le: iso(MAINTENANT) } }, defaut: null },
    { cas: 'a delete', m: { type: 'delete', id: 'a' }, defaut: null },
    { cas: 'a huge version', m: { type: 'upsert', record: { id: 'a', version_enregistrement: VERSION_MAX } }, defaut: MESSAGE_VERSION_HORS_LIMITES },
    { cas: 'a change dated 9999', m: { type: 'upsert', record: { id: 'a', modifie_le: '9999-01-01T00:00:00.000Z' } }, defaut: MESSAGE_DATE_FUTURE },
    { cas: 'an old record created in the future here', m: { type: 'upsert', record: { id: 'a', cree_le: '9999-01-01T00:00:00.000Z' } }, defaut: null },
    { cas: 'not an object', m: null, defaut: null },
  ])('drained change: $cas', ({ m, defaut }) => {
    expect(defautBornesMutation(m, MAINTENANT)).toBe(defaut);
  });
});
