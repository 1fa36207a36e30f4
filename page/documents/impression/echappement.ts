// Every value put into the print page goes through here.

const REMPLACEMENTS: Readonly<Record<string, string>> = {
  '&': '&amp;',
  '<': '&lt;',
  '>': '&gt;',
  '"': '&quot;',
  "'": '&#39;',
};

export function echapperHtml(valeur: unknown): string {
  return String(valeur ?? '').replace(/[&<>"']/g, (c) => REMPLACEMENTS[c]);
}

const IMAGE_DONNEES = /^data:image\/(png|jpe?g|webp|gif);base64,[A-Za-z0-9+/=\s]*$/i;

/** Only inline raster images reach an img element; anything else is dropped. */
export function sourceImageSure(adresse: string | undefined): string | undefined {
  return typeof adresse === 'string' && IMAGE_DONNEES.test(adresse) ? adresse : undefined;
}
