// A text as a QR code (versions 1 to 8, level L, byte mode), drawn as an SVG image.
import { codewordsDonnees, codewordsEntrelaces } from './codewords';
import { construireMatrice, type MatriceQr } from './matrice';
import { adresseSvg, dessinerSvg } from './svg';
import { choisirVersion } from './versions';

export const TAILLE_QR_DEFAUT = 220;

export const MESSAGE_QR_TROP_LONG = 'Lien trop long pour un QR code : utilisez le lien ou le code affichés.';
export const MESSAGE_QR_ILLISIBLE = 'Texte illisible pour un QR code : utilisez le lien ou le code affichés.';

export type ResultatMatriceQr = { ok: true; version: number; matrice: MatriceQr } | { ok: false; message: string };

export type ResultatQr =
  | { ok: true; version: number; svg: string; /** The SVG as a data address, for an image element. */ adresse: string }
  | { ok: false; message: string };

/**
 * The module grid of `texte`. A text too long for the largest version is refused rather than cut:
 * a code must never read back as another text. So is a text that UTF-8 cannot carry unchanged
 * (a lone surrogate would be read back as U+FFFD).
 */
export function matriceQr(texte: string): ResultatMatriceQr {
  const octets = new TextEncoder().encode(texte);
  if (new TextDecoder().decode(octets) !== texte) return { ok: false, message: MESSAGE_QR_ILLISIBLE };
  const designateurUtf8 = octets.some((o) => o > 0x7f);
  const version = choisirVersion(octets.length, designateurUtf8);
  if (!version) return { ok: false, message: MESSAGE_QR_TROP_LONG };
  const codewords = codewordsEntrelaces(codewordsDonnees(octets, version, designateurUtf8), version);
  return { ok: true, version: version.numero, matrice: construireMatrice(version, codewords) };
}

/** `texte` as an SVG QR code `taillePixels` wide and high, or the French reason there is none. */
export function qrCodeSvg(texte: string, taillePixels = TAILLE_QR_DEFAUT): ResultatQr {
  const r = matriceQr(texte);
  if (!r.ok) return r;
  const taille = Number.isFinite(taillePixels) && taillePixels > 0 ? Math.round(taillePixels) : TAILLE_QR_DEFAUT;
  const svg = dessinerSvg(r.matrice, taille);
  return { ok: true, version: r.version, svg, adresse: adresseSvg(svg) };
}
