import { describe, expect, it } from 'vitest';
import { adressesManifeste } from './adresses';
import { extensionInstalleur, nomInstalleur, plateformeDemandee, slugApplication, typeMedia } from './plateforme';
import { comparerVersions } from './versions';

describe('comparaison de versions', () => {
  it.each<[string, string, number]>([
    ['2.1.0', '2.1.0', 0],
    ['v2.1.1', '2.1.0', 1],
    ['V2.1.0', '2.1.0', 0],
    ['2.10.0', '2.9.9', 1],
    ['2.1', '2.1.0', 0],
    ['3', '2.99.99', 1],
    ['2.0.9', '2.1.0', -1],
    ['2.x.5', '2.0.5', 0],
    ['', '0.0.0', 0],
    ['2.1.0.9', '2.1.0', 0],
  ])('%s comparé à %s → %i', (a, b, signe) => {
    expect(Math.sign(comparerVersions(a, b))).toBe(signe);
    expect(Math.sign(comparerVersions(b, a))).toBe(-signe || 0);
  });
});

describe('plateforme et installeur', () => {
  it.each<[string, string, string]>([
    ['windows', 'exe', 'application/octet-stream'],
    ['linux', 'deb', 'application/vnd.debian.binary-package'],
    ['android', 'apk', 'application/vnd.android.package-archive'],
    ['', 'apk', 'application/vnd.android.package-archive'],
  ])('platform « %s » → .%s (%s)', (platform, extension, media) => {
    expect(extensionInstalleur(platform)).toBe(extension);
    expect(typeMedia(extension)).toBe(media);
  });

  it('la plateforme demandée suit le système de l’hôte', () => {
    expect([plateformeDemandee('linux'), plateformeDemandee('windows'), plateformeDemandee(null)]).toEqual(['linux', 'windows', 'android']);
  });

  it.each([
    ['com.talvor.velisa', 'velisa'],
    ['COM.TALVOR.Velisa', 'velisa'],
    ['com.talvor.velisa_pro..x', 'velisa-pro-x'],
    ['org.autre.app', 'org-autre-app'],
  ])('slug de %s → %s', (paquet, slug) => {
    expect(slugApplication(paquet)).toBe(slug);
  });
  it('slug de l’application', () => expect(slugApplication()).toBe('velisa'));

  it.each([
    ['', 'TALVOR_velisa_v2.2.0.deb'],
    ['  ', 'TALVOR_velisa_v2.2.0.deb'],
    ['velisa-2.2.0.deb', 'velisa-2.2.0.deb'],
  ])('nom d’installeur « %s » → %s', (filename, nom) => {
    expect(nomInstalleur(filename, 'velisa', '2.2.0', 'deb')).toBe(nom);
  });
});

describe('adresses du manifeste', () => {
  it('deux adresses, dans l’ordre, requête encodée', () => {
    expect(adressesManifeste({ app: 'velisa', current: '2.1.0', platform: 'linux' }, 'https://www.talvor-app.com/')).toEqual([
      'https://www.talvor-app.com/wp-json/talvor/v2/update/manifest?app=velisa&current=2.1.0&platform=linux',
      'https://www.talvor-app.com/index.php?rest_route=/talvor/v2/update/manifest&app=velisa&current=2.1.0&platform=linux',
    ]);
    expect(adressesManifeste({ app: 'a b&c', current: '2.1.0', platform: 'windows' })[0]).toMatch(/\?app=a%20b%26c&current=2\.1\.0&platform=windows$/);
  });
});
