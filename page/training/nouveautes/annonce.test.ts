import { describe, expect, it } from 'vitest';
import { stockageMemoire, stockageRefuse } from '../../essais/stockage';
import { acquitterAnnonce, versionAAnnoncer } from './annonce';

const VUE = 'talvor-last-seen-app-version';
const ANNONCE = 'talvor-post-update-welcome-version';

describe('carte de la version installée', () => {
  it.each<[string, Record<string, string>, string | null, Record<string, string>]>([
    ['premier démarrage d’une installation neuve', {}, null, { [VUE]: '2.1.0' }],
    ['passage de 2.0.9 à 2.1.0', { [VUE]: '2.0.9' }, '2.1.0', { [VUE]: '2.1.0', [ANNONCE]: '2.1.0' }],
    ['annonce en attente', { [VUE]: '2.1.0', [ANNONCE]: '2.1.0' }, '2.1.0', { [VUE]: '2.1.0', [ANNONCE]: '2.1.0' }],
    ['retour à une version plus ancienne', { [VUE]: '2.2.0' }, null, { [VUE]: '2.1.0' }],
    ['annonce d’une autre version', { [VUE]: '2.1.0', [ANNONCE]: '2.0.9' }, null, { [VUE]: '2.1.0', [ANNONCE]: '2.0.9' }],
  ])('%s', (_cas, initial, annoncee, apres) => {
    const s = stockageMemoire(initial);
    expect(versionAAnnoncer(s, '2.1.0')).toBe(annoncee);
    expect(s.donnees).toEqual(apres);
  });

  it('reste annoncée à chaque démarrage jusqu’à l’acquittement', () => {
    const s = stockageMemoire({ [VUE]: '2.0.9' });
    expect([versionAAnnoncer(s, '2.1.0'), versionAAnnoncer(s, '2.1.0'), versionAAnnoncer(s, '2.1.0')]).toEqual(['2.1.0', '2.1.0', '2.1.0']);
    acquitterAnnonce(s, '2.1.0');
    expect(s.donnees).toEqual({ [VUE]: '2.1.0' });
    expect(versionAAnnoncer(s, '2.1.0')).toBeNull();
  });

  it.each([
    ['absent', null],
    ['refusé', stockageRefuse],
  ])('stockage %s : rien n’est annoncé', (_cas, stockage) => {
    expect(versionAAnnoncer(stockage, '2.1.0')).toBeNull();
    expect(() => acquitterAnnonce(stockage, '2.1.0')).not.toThrow();
  });
});
