// What depends on the device: the platform named to the update server, and the installer's file type.
import { AppDescriptor } from '../../core/application';

/** Operating system of the desktop host, as it reports it. */
export type SystemeHote = 'linux' | 'windows';

/** `platform` sent with a manifest request: the host's system, "android" without a host. */
export const plateformeDemandee = (systemeHote: SystemeHote | null): string => systemeHote ?? 'android';

/** Extension of the installer a manifest's `platform` announces: on Linux the program is installed
 *  from a Debian package, and so are its updates. */
export function extensionInstalleur(platform: string): string {
  if (platform === 'windows') return 'exe';
  if (platform === 'linux') return 'deb';
  return 'apk';
}

const TYPES_MEDIA: Record<string, string> = {
  apk: 'application/vnd.android.package-archive',
  deb: 'application/vnd.debian.binary-package',
};

/** Media type used when the page itself saves the installer (no host). */
export const typeMedia = (extension: string): string => TYPES_MEDIA[extension] ?? 'application/octet-stream';

/**
 * The application's slug on the update server: the package identifier without "com.talvor.", every
 * run of other characters than letters and digits made one "-", in lower case ("velisa").
 */
export function slugApplication(identifiantPaquet: string = AppDescriptor.identifiantPaquet): string {
  return identifiantPaquet
    .replace(/^com\.talvor\./i, '')
    .replace(/[^A-Za-z0-9]+/g, '-')
    .toLowerCase();
}

/** Installer name: the manifest's own, else "TALVOR_<slug>_v<version>.<extension>". */
export function nomInstalleur(filename: string, slug: string, version: string, extension: string): string {
  const propre = filename.trim();
  return propre !== '' ? propre : `TALVOR_${slug}_v${version}.${extension}`;
}
