// The print page of a certificate or of the diploma: the publisher's official layout in HTML, styles
// only (its frame runs no script), every text escaped.
import type { TitreImprimable } from '../../ui/documentsFormation';
import { echapperHtml as e } from '../impression/echappement';
import { SVG_CACHET_EDITEUR, SVG_LOGO_EDITEUR, SVG_SIGNATURE_EDITEUR } from './visuelsEditeur';
import { orientationDepuis } from '../../core/orientation';

/** Inline styles and the page's own drawings, nothing fetched. */
/** Paper margin on each side, in millimetres (the host's print set-up takes it from here too). */
export const MARGE_TITRE_MM = 12;

const POLITIQUE = "default-src 'none'; img-src data:; style-src 'unsafe-inline'";

function styles(orientation: TitreImprimable['orientation']): string {
  return `@page{size:A4 ${orientation};margin:${MARGE_TITRE_MM}mm}
*{box-sizing:border-box}
html,body{margin:0;-webkit-print-color-adjust:exact;print-color-adjust:exact}
body{font-family:Inter,Arial,sans-serif;color:#111318}
.bande{height:6px;background:linear-gradient(to right,#1D3F91 0,#1D3F91 74%,#E8A808 74%,#E8A808 100%);margin-bottom:12px}
.entete{display:grid;grid-template-columns:1fr auto 1fr;gap:14px;align-items:center;padding-bottom:10px;border-bottom:2px solid #1D3F91;margin-bottom:18px}
.marque{font-weight:700;color:#1D3F91;font-size:16px}
.slogan{font-size:11px;font-style:italic;color:#475569}
.contact{font-size:11px}
.logo svg{height:52px;width:auto;display:block}
.droite{text-align:right;font-size:11.5px}
h1{text-align:center;color:#1D3F91;font-size:18px;margin:12px 0 8px}
.apprenant{text-align:center;font-size:20px;font-weight:800;margin:8px 0 14px}
.corps{text-align:center;font-size:13px;line-height:1.55;max-width:620px;margin:0 auto 22px}
.signature{margin-left:auto;width:300px;text-align:center;border:1px solid #CBD5E1;border-radius:8px;padding:10px}
.fait{font-size:11px;color:#475569}
.pour{font-size:10.5px;font-weight:800;color:#1D3F91}
.fonction{font-size:13px;font-weight:900}
.images{display:flex;justify-content:center;align-items:center;gap:12px}
.images .sig svg{height:68px;width:auto;display:block}
.images .cachet svg{width:82px;height:82px;display:block}
.filet{height:0;border-top:1.5px solid #E8A808;width:80%;margin:6px auto}
.nom{font-size:13px;font-weight:900;color:#1D3F91}`;
}

export function pageImpressionTitre(t: TitreImprimable): string {
  const orientation = orientationDepuis(t.orientation);
  const x = t.textes;
  return `<!DOCTYPE html>
<html lang="fr"><head><meta charset="utf-8">
<meta http-equiv="Content-Security-Policy" content="${POLITIQUE}">
<title>${e(x.titre)}</title>
<style>${styles(orientation)}</style>
</head><body>
<div class="bande"></div>
<header class="entete"><div><div class="marque">${e(x.marque)}</div><div class="slogan">${e(x.slogan)}</div><div class="contact">${e(
    x.ligneContact,
  )}</div></div><div class="logo">${SVG_LOGO_EDITEUR}</div><div class="droite"><div><strong>Réf. :</strong> ${e(t.reference)}</div><div>${e(
    x.reussite,
  )}</div><div>${e(x.delivrance)}</div></div></header>
<h1>${e(x.titre)}</h1>
<div class="apprenant">${e(x.apprenant)}</div>
<p class="corps">${e(t.corps.impression)}</p>
<div class="signature"><div class="fait">${e(x.faitA)}</div><div class="pour">${e(x.pourEditeur)}</div><div class="fonction">${e(
    x.fonctionSignataire,
  )}</div><div class="images"><span class="sig">${SVG_SIGNATURE_EDITEUR}</span><span class="cachet">${SVG_CACHET_EDITEUR}</span></div><div class="filet"></div><div class="nom">${e(
    x.nomSignataire,
  )}</div></div>
</body></html>`;
}
