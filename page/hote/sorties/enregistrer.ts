// Every file the page produces leaves through here: written by the host into the user's Documents
// folder, or downloaded by the browser when there is no host.
import { invoquerHote, texteErreur, trouverInvocation } from '../pont';
import { nomDossierApplication } from './nomDossier';
import type { ResultatEnregistrement } from './resultats';

export const DELAI_REVOCATION_MS = 1500;

/** Base64 (whitespace allowed) → bytes; throws on a character outside the alphabet. */
export function decoderBase64(contenuBase64: string): Uint8Array<ArrayBuffer> {
  const binaire = atob(String(contenuBase64 ?? '').replace(/[\t\n\f\r ]/g, ''));
  const octets = new Uint8Array(new ArrayBuffer(binaire.length));
  for (let i = 0; i < binaire.length; i += 1) octets[i] = binaire.charCodeAt(i);
  return octets;
}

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
    const resultat = await invoquerHote('enregistrer_fichier_local', {
      dossierApp: nomDossierApplication(),
      nomFichier,
      contenuBase64,
      ouvrirApres,
    });
    const chemin = typeof resultat === 'string' ? resultat : String(resultat ?? '');
    return { ok: true, chemin, message: `Fichier enregistré dans : ${chemin}` };
  } catch (erreur) {
    return { ok: false, chemin: '', message: `Échec d'enregistrement Windows : ${texteErreur(erreur)}` };
  }
}
