import { AppDescriptor } from '../../core/application';
import { retirerAccents } from '../../core/texte/accents';

export const DOSSIER_PAR_DEFAUT = 'TALVOR';

/**
 * Folder of the user's Documents where the host writes our files: the application name without
 * accents and without any character a file system could object to.
 */
export function nomDossierApplication(nom: string = AppDescriptor.nom): string {
  const propre = retirerAccents(String(nom ?? ''))
    .replace(/[^A-Za-z0-9 _-]/g, '')
    .trim();
  return propre === '' ? DOSSIER_PAR_DEFAUT : propre;
}
