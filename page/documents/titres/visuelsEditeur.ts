// The publisher's own drawings on official titles: its logo, the manager's handwritten signature and
// the stamp. Plain vector shapes (no text, so no font other than the document's own is ever needed),
// used as they are by the PDF and as image addresses by the print page and the viewer.

/** Shield in the publisher's blue with a gold crest and a white "T". */
export const SVG_LOGO_EDITEUR =
  '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 120 60" width="120" height="60">' +
  '<path d="M36 4h48v26c0 14-11 22-24 27C47 52 36 44 36 30Z" fill="#1D3F91"/>' +
  '<path d="M60 6c4 4 5 7 0 11-5-4-4-7 0-11Z" fill="#E8A808"/>' +
  '<rect x="45" y="20" width="30" height="6" rx="1.5" fill="#FFFFFF"/>' +
  '<rect x="57" y="20" width="6" height="26" rx="1.5" fill="#FFFFFF"/>' +
  '<path d="M14 30h16M90 30h16" stroke="#E8A808" stroke-width="3" stroke-linecap="round"/>' +
  '</svg>';

/** A flowing pen stroke in dark ink. */
export const SVG_SIGNATURE_EDITEUR =
  '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 118 76" width="118" height="76">' +
  '<path d="M6 52c8-22 16-34 22-30s-8 30-2 32 14-26 20-24-4 22 2 22 10-14 16-12 0 12 6 12 12-18 20-16 4 10 10 8 10-6 12-8" ' +
  'fill="none" stroke="#1E2A55" stroke-width="2.2" stroke-linecap="round" stroke-linejoin="round"/>' +
  '<path d="M18 62c26-4 54-6 84-4" fill="none" stroke="#1E2A55" stroke-width="1.6" stroke-linecap="round"/>' +
  '</svg>';

function etoile(cx: number, cy: number, r: number, branches: number): string {
  const points: string[] = [];
  for (let i = 0; i < branches * 2; i += 1) {
    const rayon = i % 2 === 0 ? r : r * 0.45;
    const angle = (Math.PI * i) / branches - Math.PI / 2;
    points.push(`${(cx + rayon * Math.cos(angle)).toFixed(2)},${(cy + rayon * Math.sin(angle)).toFixed(2)}`);
  }
  return points.join(' ');
}

function rayons(cx: number, cy: number, interieur: number, exterieur: number, nombre: number): string {
  let d = '';
  for (let i = 0; i < nombre; i += 1) {
    const a = (2 * Math.PI * i) / nombre;
    d += `M${(cx + interieur * Math.cos(a)).toFixed(2)} ${(cy + interieur * Math.sin(a)).toFixed(2)}L${(cx + exterieur * Math.cos(a)).toFixed(2)} ${(cy + exterieur * Math.sin(a)).toFixed(2)}`;
  }
  return d;
}

/** Round stamp: double ring, a ring of ticks, a star at the centre. */
export const SVG_CACHET_EDITEUR =
  '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 94 94" width="94" height="94">' +
  '<g fill="none" stroke="#2548A8" opacity="0.85">' +
  '<circle cx="47" cy="47" r="44" stroke-width="3"/>' +
  '<circle cx="47" cy="47" r="38" stroke-width="1.2"/>' +
  `<path d="${rayons(47, 47, 30, 36, 36)}" stroke-width="1.4"/>` +
  '<circle cx="47" cy="47" r="26" stroke-width="1.2"/>' +
  '</g>' +
  `<polygon points="${etoile(47, 47, 18, 5)}" fill="#2548A8" opacity="0.85"/>` +
  '</svg>';

/** An SVG as an image address for HTML (the print page allows data: images only). */
export const adresseSvg = (svg: string): string => `data:image/svg+xml;charset=utf-8,${encodeURIComponent(svg)}`;
