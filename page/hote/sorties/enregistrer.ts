// Every file the page produces leaves through here: written by the host into the user's Documents
// folder, or downloaded by the browser when there is no host.
import { decoderBase64 } from '../../core/base64';
import { invoquerHote, texteErreur, trouverInvocation } from '../pont';
import { nomDossierApplication } from './nomDossier';
import type { ResultatEnregistrement } from './resultats';

export const DELAI_REVOCATION_MS = 1500;

function telechargerDansNavigateur(
  nomFichier: string,
  typeMedia: string,
  contenuBase64: string,
): ResultatEnregistrement {
  try {
    const octets = decoderBase64(contenuBase64);
    const blob = new Blob([octets], { type: typeMedia || 'application/octet-stream' });
    const adresse = URL.createObjectURL(blob);
    const lien = document.createElement('a');
    lien.href = adresse;
    lien.download = nomFichier;
    lien.rel = 'noopener';
    lien.style.display = 'none';
    document.body.appendChild(lien);
    lien.click();
    setTimeout(() => {
      lien.remove();
      URL.revokeObjectURL(adresse);
    }, DELAI_REVOCATION_MS);
    return { ok: true, chemin: nomFichier, message: `Fichier « ${nomFichier} » téléchargé.` };
  } catch (erreur) {
    return { ok: false, chemin: '', message: `Échec du téléchargement : ${texteErreur(erreur)}` };
  }
}

export async function enregistrerFichier(
  nomFichier: string,
  typeMedia: string,
  contenuBase64: string,
  ouvrirApres = false,
): Promise<ResultatEnregistrement> {
  if (!trouverInvocation()) return telechargerDansNavigateur(nomFichier, typeMedia, contenuBase64);
  try {
    const chemin = await invoquerHote('enregistrer_fichier_local', {
      dossierApp: nomDossierApplication(),
      nomFichier,
      contenuBase64,
      ouvrirApres,
    });
    return { ok: true, chemin, message: `Fichier enregistré dans : ${chemin}` };
  } catch (erreur) {
    return { ok: false, chemin: '', message: `Échec d'enregistrement Windows : ${texteErreur(erreur)}` };
  }
}
