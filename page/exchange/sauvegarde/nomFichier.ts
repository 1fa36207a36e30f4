import { prefixeFichiers } from '../../core/application';

export const TYPE_MEDIA_SAUVEGARDE = 'application/json';

/** "vxq-sauvegarde-1796151333262.talvor.json": milliseconds since 1970 at the export. */
export function nomFichierSauvegarde(instant: Date): string {
  return `${prefixeFichiers()}-sauvegarde-${instant.getTime()}.talvor.json`;
}
