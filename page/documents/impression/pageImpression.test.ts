import { describe, expect, it } from 'vitest';
import { structureEssai } from '../essais';
import type { OptionsDocument } from '../types';
import { echapperHtml } from './echappement';
import { pageImpression } from './pageImpression';

const PIEGE = `<script>alert("x")</script> & 'o'`;
const PIEGE_ECHAPPE = '&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt; &amp; &#39;o&#39;';

const base = (modifs: Partial<OptionsDocument> = {}): OptionsDocument => ({
  titre: 'Liste',
  dateDocument: '20/11/2026',
  structure: structureEssai(),
  entetes: [],
  lignes: [],
  ...modifs,
});

describe('print page', () => {
  it('escapes every value it is given and carries no script', () => {
    const html = pageImpression(
      base({
        titre: PIEGE,
        reference: PIEGE,
        structure: structureEssai({ nomOrganisme: PIEGE, mentionsDroite: PIEGE, villeSignature: PIEGE, signataireNom: PIEGE }),
        pairesFiche: [{ libelle: PIEGE, valeur: PIEGE, estMontant: true, pleineLargeur: false }],
        entetes: [PIEGE],
        lignes: [[PIEGE]],
        ligneTotaux: [PIEGE],
        sections: [{ titre: PIEGE, paragraphes: [PIEGE], points: [PIEGE] }],
        mentionSommeEnLettres: PIEGE,
        signable: true,
      }),
    );
    expect(html).not.toMatch(/<script/i);
    expect(html).not.toContain(`"x"`);
    // title twice (window title and heading), then each value once
    expect(html.split(PIEGE_ECHAPPE).length - 1).toBe(16);
    expect(html).toContain(`<meta http-equiv="Content-Security-Policy" content="default-src 'none'; img-src data:; style-src 'unsafe-inline'">`);
    expect(echapperHtml(undefined)).toBe('');
  });

  it('only inline raster images reach an image element', () => {
    const html = (logo: string) =>
      pageImpression(base({ structure: structureEssai({ afficherLogo: true, logoDataUrl: logo }) }));
    expect(html('data:image/png;base64,iVBORw0KGgo=')).toContain('<img class="logo" alt="Logo" src="data:image/png;base64,iVBORw0KGgo=">');
    expect(html('data:image/webp;base64,UklGRg==')).toContain('src="data:image/webp;base64,UklGRg=="');
    expect(html('data:image/svg+xml;base64,PHN2Zz4=')).not.toContain('<img');
    expect(html('data:image/png;base64,AA" onerror="x')).not.toContain('<img');
  });

  it('the table: heading repeated, striped even rows, totals last, each cell with its alignment and spacing', () => {
    const html = pageImpression(
      base({
        orientation: 'landscape',
        entetes: ['Pièce', 'Montant'],
        lignes: [['A', '1'], ['B', '2'], ['C', '3']],
        ligneTotaux: ['TOTAL (3)', '6 FCFA'],
        alignements: ['center', 'right'],
        alignementsEntetes: [{ h: 'left', v: 'top', pad: 'confort' }, {}],
        alignementsCellules: [[{ h: 'right', v: 'bottom', pad: 'compact' }, {}], [], [{ h: 'sideways' as never }, {}]],
        densiteTableau: 'compact',
      }),
    );
    expect(html).toContain('@page { size: A4 landscape; margin: 10mm; }');
    expect(html).toContain('thead { display: table-header-group; }');
    expect(html).toContain(
      '<thead><tr><th style="text-align:left;vertical-align:top;padding:14px 16px">Pièce</th><th style="text-align:right;vertical-align:middle;padding:6px 9px">Montant</th></tr></thead>',
    );
    const lignes = html.split('<tbody>')[1].split('</tbody>')[0].split('</tr>').filter(Boolean);
    expect(lignes.map((l) => /^<tr( class="(\w+)")?>/.exec(l)?.[2] ?? '')).toEqual(['', 'pair', '', 'totaux']);
    expect(lignes[0]).toContain('<td style="text-align:right;vertical-align:bottom;padding:6px 9px">A</td>');
    expect(lignes[2]).toContain('<td style="text-align:center;vertical-align:middle;padding:6px 9px">C</td>');
    expect(lignes[3]).toContain('<td style="text-align:right;vertical-align:middle;padding:6px 9px">6 FCFA</td>');
  });

  it('the line splitting money in and out follows the totals row across the table, escaped; none without totals', () => {
    const ligne = 'Entrées : 18 500 FCFA · Sorties : 35 000 FCFA · Solde : -16 500 FCFA';
    const html = pageImpression(base({ entetes: ['Pièce', 'Montant'], lignes: [['A', '1']], ligneTotaux: ['TOTAL (1)', '1 FCFA'], ligneRepartition: ligne }));
    const lignes = html.split('<tbody>')[1].split('</tbody>')[0].split('</tr>').filter(Boolean);
    expect(lignes.map((l) => /^<tr( class="([\w ]+)")?>/.exec(l)?.[2] ?? '')).toEqual(['', 'totaux', 'totaux repartition']);
    expect(lignes[2]).toContain(`<td colspan="2" style="text-align:right;vertical-align:middle;padding:10px 12px">${ligne}</td>`);
    expect(html).toContain('tr.totaux.repartition td { font-weight: normal; }');
    expect(pageImpression(base({ entetes: ['A'], lignes: [['<b>']], ligneTotaux: ['T'], ligneRepartition: '<i>' }))).toContain('>&lt;i&gt;</td>');
    expect(pageImpression(base({ entetes: ['A'], lignes: [['a']], ligneRepartition: ligne }))).not.toContain('repartition"');
  });

  it('boxes, amount in words, signature and closing line', () => {
    const html = pageImpression(
      base({
        pairesFiche: [
          { libelle: 'Montant', valeur: '25 000 FCFA', estMontant: true, pleineLargeur: false },
          { libelle: 'Objet', valeur: 'Long', estMontant: false, pleineLargeur: true },
        ],
        mentionSommeEnLettres: 'Vingt-cinq mille francs CFA',
        signable: true,
      }),
      { nombrePages: 3 },
    );
    expect(html).toContain('grid-template-columns: repeat(2, 1fr)');
    expect(html).toContain('<div class="boite montant"><div class="libelle">Montant</div>');
    expect(html).toContain('<div class="boite pleine">');
    expect(html).toContain('<strong>Arrêté le présent document à la somme de :</strong> Vingt-cinq mille francs CFA.');
    expect(html).toContain('<div>Fait à Brazzaville, le 20/11/2026</div><div class="fonction">Le Responsable</div><div class="a-signer">Signature et cachet</div><div class="nom">Pasteur Jean Mavoungou</div>');
    expect(html).toContain('<span>A4 Portrait · Page 3 sur 3</span>');
    expect(pageImpression(base({ signable: false }))).not.toContain('class="signature"');
    expect(pageImpression(base())).toContain('<span>A4 Portrait · Page 1 sur 1</span>');
  });
});
