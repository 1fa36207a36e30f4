// Reading a chosen file. FileReader rather than Blob.text(): older web views of shared PCs lack the latter.

function lire<T extends string | ArrayBuffer>(fichier: Blob, mode: 'texte' | 'octets'): Promise<T> {
  return new Promise((resoudre, rejeter) => {
    const lecteur = new FileReader();
    lecteur.onload = () => resoudre(lecteur.result as T);
    lecteur.onerror = () => rejeter(lecteur.error ?? new Error('lecture impossible'));
    if (mode === 'texte') lecteur.readAsText(fichier, 'utf-8');
    else lecteur.readAsArrayBuffer(fichier);
  });
}

export const lireTexteFichier = (fichier: Blob): Promise<string> => lire<string>(fichier, 'texte');

export async function lireOctetsFichier(fichier: Blob): Promise<Uint8Array> {
  return new Uint8Array(await lire<ArrayBuffer>(fichier, 'octets'));
}
