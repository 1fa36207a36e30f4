// Test helper: rasterises the SVG the encoder draws into a grey PNG for a real QR reader.
// The SVG is read by a real XML parser; the path must consist of unit squares only.
import { deflateSync } from 'node:zlib';

const TABLE_CRC = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});

function crc32(octets: Uint8Array): number {
  let c = 0xffffffff;
  for (const o of octets) c = TABLE_CRC[(c ^ o) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function morceau(type: string, donnees: Uint8Array): Buffer {
  const corps = Buffer.concat([Buffer.from(type, 'latin1'), Buffer.from(donnees)]);
  const longueur = Buffer.alloc(4);
  longueur.writeUInt32BE(donnees.length);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(corps));
  return Buffer.concat([longueur, corps, crc]);
}

/** An 8-bit grey PNG of `largeur` × `hauteur` pixels, row-major values. */
export function pngGris(largeur: number, hauteur: number, pixels: Uint8Array): Buffer {
  const entete = Buffer.alloc(13);
  entete.writeUInt32BE(largeur, 0);
  entete.writeUInt32BE(hauteur, 4);
  entete[8] = 8;
  entete[9] = 0;
  const lignes = Buffer.alloc((largeur + 1) * hauteur);
  for (let y = 0; y < hauteur; y++) Buffer.from(pixels.subarray(y * largeur, (y + 1) * largeur)).copy(lignes, y * (largeur + 1) + 1);
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    morceau('IHDR', entete),
    morceau('IDAT', deflateSync(lignes)),
    morceau('IEND', new Uint8Array(0)),
  ]);
}

export interface SvgLu {
  largeur: number;
  hauteur: number;
  boite: number;
  fond: string;
  encre: string;
  /** Top-left corners of the dark unit squares, in view-box units. */
  carres: Array<[number, number]>;
}

/** Parses the drawn SVG with the platform's XML parser; throws on anything but the expected shape. */
export function lireSvg(svg: string): SvgLu {
  const doc = new DOMParser().parseFromString(svg, 'image/svg+xml');
  if (doc.getElementsByTagName('parsererror').length > 0) throw new Error('SVG mal formé');
  const racine = doc.documentElement;
  if (racine.namespaceURI !== 'http://www.w3.org/2000/svg' || racine.localName !== 'svg') throw new Error('racine non SVG');
  const vue = (racine.getAttribute('viewBox') ?? '').split(' ').map(Number);
  if (vue.length !== 4 || vue[0] !== 0 || vue[1] !== 0 || vue[2] !== vue[3]) throw new Error('viewBox inattendue');
  const rect = racine.getElementsByTagName('rect')[0];
  const chemin = racine.getElementsByTagName('path')[0];
  if (rect.getAttribute('width') !== '100%' || rect.getAttribute('height') !== '100%') throw new Error('fond incomplet');
  const d = chemin.getAttribute('d') ?? '';
  const carres: Array<[number, number]> = [];
  const motif = /M(\d+),(\d+)h1v1h-1z/y;
  while (motif.lastIndex < d.length) {
    const m = motif.exec(d);
    if (!m) throw new Error(`chemin inattendu à ${motif.lastIndex}`);
    carres.push([Number(m[1]), Number(m[2])]);
  }
  return {
    largeur: Number(racine.getAttribute('width')),
    hauteur: Number(racine.getAttribute('height')),
    boite: vue[2],
    fond: rect.getAttribute('fill') ?? '',
    encre: chemin.getAttribute('fill') ?? '',
    carres,
  };
}

/** The SVG drawn at `pixelsParModule`, ink black on white. */
export function rasteriser(svg: SvgLu, pixelsParModule: number): Buffer {
  const cote = svg.boite * pixelsParModule;
  const pixels = new Uint8Array(cote * cote).fill(255);
  for (const [x, y] of svg.carres) {
    for (let dy = 0; dy < pixelsParModule; dy++) {
      pixels.fill(0, (y * pixelsParModule + dy) * cote + x * pixelsParModule, (y * pixelsParModule + dy) * cote + (x + 1) * pixelsParModule);
    }
  }
  return pngGris(cote, cote, pixels);
}
