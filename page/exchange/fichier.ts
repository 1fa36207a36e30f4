// A file ready for the page's save operation (host command or browser download).
export interface FichierAEnregistrer {
  nomFichier: string;
  typeMedia: string;
  contenuBase64: string;
}
