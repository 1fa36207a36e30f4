// The print page: a complete HTML document, styles only (its frame runs no script), every value
// escaped.
import {
  aLigneTotaux,
  alignementCorpsDocument,
  alignementEnteteDocument,
  alignementTotalDocument,
  densiteDocument,
  texteRepartition,
  type AlignementDessin,
} from '../alignementDocument';
import { espacement } from '../geometrie';
import {
  TEXTE_ARRETE_SOMME,
  TEXTE_SIGNATURE_IMPORTEE,
  TEXTE_SIGNATURE_MAIN,
  afficherLogo,
  dateEffective,
  fonctionSignataire,
  imagesSignature,
  lignesEnteteDroite,
  nomSignataire,
  texteFaitA,
  textePiedPage,
} from '../textes';
import type { Densite, OptionsDocument, Orientation } from '../types';
import { echapperHtml as e, sourceImageSure } from './echappement';
import { feuilleStyle } from './styles';
import { orientationDepuis } from '../../core/orientation';

/** The page allows inline styles and inline images, nothing else. */
const POLITIQUE = "default-src 'none'; img-src data:; style-src 'unsafe-inline'";

function styleCellule(a: AlignementDessin, densite: Densite): string {
  return `text-align:${a.h};vertical-align:${a.v ?? 'middle'};padding:${espacement(a.pad ?? densite).ecran}`;
}

function entete(o: OptionsDocument, date: string): string {
  const s = o.structure;
  const logo = afficherLogo(s) ? sourceImageSure(s.logoDataUrl) : undefined;
  return `<header class="entete"><div class="organisme">${e(s.nomOrganisme)}</div><div>${
    logo ? `<img class="logo" alt="Logo" src="${e(logo)}">` : ''
  }</div><div class="mentions">${lignesEnteteDroite(o, date).map(e).join('\n')}</div></header>`;
}

function boites(o: OptionsDocument): string {
  if (!o.pairesFiche || o.pairesFiche.length === 0) return '';
  const html = o.pairesFiche.map((p) => {
    const classes = ['boite', p.pleineLargeur ? 'pleine' : '', p.estMontant ? 'montant' : ''].filter(Boolean).join(' ');
    return `<div class="${classes}"><div class="libelle">${e(p.libelle)}</div><div class="valeur">${e(p.valeur)}</div></div>`;
  });
  return `<div class="boites">${html.join('')}</div>`;
}

function tableau(o: OptionsDocument): string {
  if (!o.entetes || o.entetes.length === 0) return '';
  const n = o.entetes.length;
  const densite = densiteDocument(o);
  const colonnes = Array.from({ length: n }, (_, col) => col);
  const tete = colonnes
    .map((col) => `<th style="${styleCellule(alignementEnteteDocument(o, col), densite)}">${e(o.entetes[col])}</th>`)
    .join('');
  const corps = (o.lignes ?? []).map((ligne, r) => {
    const cellules = colonnes
      .map((col) => `<td style="${styleCellule(alignementCorpsDocument(o, r, col), densite)}">${e(ligne?.[col])}</td>`)
      .join('');
    return `<tr${r % 2 === 1 ? ' class="pair"' : ''}>${cellules}</tr>`;
  });
  if (aLigneTotaux(o)) {
    const totaux = o.ligneTotaux as string[];
    const cellules = colonnes
      .map((col) => `<td style="${styleCellule({ h: alignementTotalDocument(o, col) }, densite)}">${e(totaux[col])}</td>`)
      .join('');
    corps.push(`<tr class="totaux">${cellules}</tr>`);
    const repartition = texteRepartition(o);
    if (repartition !== undefined) {
      corps.push(`<tr class="totaux repartition"><td colspan="${n}" style="${styleCellule({ h: 'right' }, densite)}">${e(repartition)}</td></tr>`);
    }
  }
  return `<table><thead><tr>${tete}</tr></thead><tbody>${corps.join('')}</tbody></table>`;
}

function sections(o: OptionsDocument): string {
  return (o.sections ?? [])
    .map((s) => {
      const cadre = s.encadre === 'simple' || s.encadre === 'juridique' ? ` ${s.encadre}` : '';
      const paragraphes = (s.paragraphes ?? []).map((p) => `<p>${e(p)}</p>`).join('');
      const points = s.points && s.points.length > 0 ? `<ul>${s.points.map((p) => `<li>${e(p)}</li>`).join('')}</ul>` : '';
      return `<section class="section${cadre}"><h2>${e(s.titre)}</h2>${paragraphes}${points}</section>`;
    })
    .join('');
}

function somme(o: OptionsDocument): string {
  const mention = String(o.mentionSommeEnLettres ?? '').trim();
  if (mention === '') return '';
  return `<div class="somme"><strong>${e(TEXTE_ARRETE_SOMME)}</strong> ${e(mention)}.</div>`;
}

function signature(o: OptionsDocument, date: string): string {
  if (o.signable !== true) return '';
  const s = o.structure;
  const images = imagesSignature(s);
  const sig = sourceImageSure(images.signature);
  const cachet = sourceImageSure(images.cachet);
  const milieu =
    sig || cachet
      ? `<div class="images">${sig ? `<img class="sig" alt="Signature" src="${e(sig)}">` : ''}${
          cachet ? `<img class="cachet" alt="Cachet" src="${e(cachet)}">` : ''
        }</div><div class="importee">${e(TEXTE_SIGNATURE_IMPORTEE)}</div>`
      : `<div class="a-signer">${e(TEXTE_SIGNATURE_MAIN)}</div>`;
  const nom = nomSignataire(s);
  return `<div class="signature"><div>${e(texteFaitA(s, date))}</div><div class="fonction">${e(
    fonctionSignataire(s),
  )}</div>${milieu}${nom !== '' ? `<div class="nom">${e(nom)}</div>` : ''}</div>`;
}

export interface ReglagesImpression {
  /**
   * Number of the page the closing line falls on, which is the page count. The caller passes the
   * page count of the PDF made in the same pass; 1 when unknown.
   */
  nombrePages?: number;
  maintenant?: Date;
}

export function pageImpression(options: OptionsDocument, reglages: ReglagesImpression = {}): string {
  const orientation: Orientation = orientationDepuis(options.orientation);
  const o: OptionsDocument = { ...options, orientation };
  const date = dateEffective(o, reglages.maintenant);
  const pages = Math.max(1, Math.floor(reglages.nombrePages ?? 1));
  return `<!DOCTYPE html>
<html lang="fr"><head><meta charset="utf-8">
<meta http-equiv="Content-Security-Policy" content="${POLITIQUE}">
<title>${e(o.titre)}</title>
<style>${feuilleStyle(orientation)}</style>
</head><body>
<div class="bande"></div>
${entete(o, date)}
<h1>${e(o.titre)}</h1>
${boites(o)}${tableau(o)}${sections(o)}${somme(o)}${signature(o, date)}
<footer class="cloture"><span></span><span>${e(textePiedPage(orientation, pages, pages))}</span></footer>
</body></html>`;
}
