// Reads an imported picture as a data URL; only PNG, JPEG and WebP are accepted.

export const TYPES_IMAGE = ['image/png', 'image/jpeg', 'image/webp'] as const;
export const MESSAGE_IMAGE_ILLISIBLE = 'Impossible de charger ce fichier image.';

export function lireImageDataUrl(fichier: Blob): Promise<string> {
  return new Promise((resoudre, rejeter) => {
    if (!(TYPES_IMAGE as readonly string[]).includes(fichier.type)) {
      rejeter(new Error(MESSAGE_IMAGE_ILLISIBLE));
      return;
    }
    const lecteur = new FileReader();
    lecteur.onload = () => {
      const r = lecteur.result;
      if (typeof r === 'string' && r.startsWith('data:image/')) resoudre(r);
      else rejeter(new Error(MESSAGE_IMAGE_ILLISIBLE));
    };
    lecteur.onerror = () => rejeter(new Error(MESSAGE_IMAGE_ILLISIBLE));
    lecteur.readAsDataURL(fichier);
  });
}
