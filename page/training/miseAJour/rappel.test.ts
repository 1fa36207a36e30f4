import { describe, expect, it } from 'vitest';
import { stockageMemoire, stockageRefuse } from '../../essais/stockage';
import { dateDerniereVerification, noterContactMiseAJour, rappelMiseAJourDu } from './rappel';

const H = 3600 * 1000;
const T = Date.UTC(2026, 11, 1, 10);
const VERIF = 'talvor-last-update-check-ms';
const ANCRE = 'talvor-update-anchor-init-ms';

describe('rappel de mise à jour', () => {
  it.each<[string, Record<string, string>, number, boolean]>([
    ['dernière vérification il y a 720 h pile', { [VERIF]: String(T) }, T + 720 * H, false],
    ['dernière vérification il y a 720 h + 1 ms', { [VERIF]: String(T) }, T + 720 * H + 1, true],
    ['vérification récente, ancre ancienne', { [VERIF]: String(T), [ANCRE]: '1' }, T + H, false],
    ['vérification dans le futur', { [VERIF]: String(T + 100 * H) }, T, false],
    ['ancre il y a 31 jours', { [ANCRE]: String(T) }, T + 31 * 24 * H, true],
    ['ancre il y a 29 jours', { [ANCRE]: String(T) }, T + 29 * 24 * H, false],
    ['vérification illisible, ancre ancienne', { [VERIF]: 'abc', [ANCRE]: String(T) }, T + 800 * H, true],
    ['vérification à zéro, ancre ancienne', { [VERIF]: '0', [ANCRE]: String(T) }, T + 800 * H, true],
  ])('%s → %s', (_cas, initial, maintenant, du) => {
    expect(rappelMiseAJourDu(stockageMemoire(initial), maintenant)).toBe(du);
  });

  it('la première fois, l’ancre est posée et le rappel n’est pas dû', () => {
    const s = stockageMemoire();
    expect(rappelMiseAJourDu(s, T)).toBe(false);
    expect(s.donnees[ANCRE]).toBe(String(T));
    expect(rappelMiseAJourDu(s, T + 721 * H)).toBe(true);
    noterContactMiseAJour(s, T + 721 * H);
    expect(rappelMiseAJourDu(s, T + 722 * H)).toBe(false);
  });

  it.each([
    ['absent', null],
    ['refusé', stockageRefuse],
  ])('stockage %s : jamais dû', (_cas, stockage) => {
    expect(rappelMiseAJourDu(stockage, T)).toBe(false);
    expect(rappelMiseAJourDu(stockage, T + 10_000 * H)).toBe(false);
  });

  it('date de la dernière vérification', () => {
    expect(dateDerniereVerification(stockageMemoire())).toBeNull();
    expect(dateDerniereVerification(stockageMemoire({ [VERIF]: String(new Date(2026, 11, 1, 12).getTime()) }))).toBe('01/12/2026');
  });
});
