// Where the page asks for the manifest, in the order tried.
import { SITE_EDITEUR } from '../../core/editeur';

export const CHEMINS_MANIFESTE = ['/wp-json/talvor/v2/update/manifest', '/index.php?rest_route=/talvor/v2/update/manifest'] as const;

export interface RequeteManifeste {
  app: string;
  current: string;
  platform: string;
}

/** Each manifest address with its query ("?" or "&" depending on the address), values URL-encoded. */
export function adressesManifeste(requete: RequeteManifeste, site: string = SITE_EDITEUR): string[] {
  const origine = site.replace(/\/+$/, '');
  const requeteTexte = (['app', 'current', 'platform'] as const)
    .map((cle) => `${cle}=${encodeURIComponent(requete[cle])}`)
    .join('&');
  return CHEMINS_MANIFESTE.map((chemin) => `${origine}${chemin}${chemin.includes('?') ? '&' : '?'}${requeteTexte}`);
}
