import type { Content, ContentTable, CustomTableLayout, TDocumentDefinitions } from 'pdfmake/interfaces';
import { describe, expect, it } from 'vitest';
import { moduleCaisse, moduleMembres } from '../../core/catalogue';
import { documentFiche } from '../constructeurs/documentFiche';
import { documentListe } from '../constructeurs/documentListe';
import { documentVierge } from '../constructeurs/documentVierge';
import { MAINTENANT, ficheEssai, mouvementCaisse, structureEssai } from '../essais';
import { preferencesAlignementParDefaut } from '../preferences/alignement';
import type { OptionsDocument, PaireFiche } from '../types';
import { definitionPdf } from './definition';
import type { Orientation } from '../../core/orientation';

type Noeud = Record<string, unknown>;

/** Every object node of the content, depth first. */
function noeuds(contenu: unknown, trouves: Noeud[] = []): Noeud[] {
  if (Array.isArray(contenu)) contenu.forEach((c) => noeuds(c, trouves));
  else if (contenu && typeof contenu === 'object') {
    const n = contenu as Noeud;
    trouves.push(n);
    for (const cle of ['stack', 'columns', 'ul']) if (cle in n) noeuds(n[cle], trouves);
    if ('table' in n) noeuds((n.table as { body: unknown }).body, trouves);
  }
  return trouves;
}

function contenu(def: TDocumentDefinitions): Noeud[] {
  return def.content as unknown as Noeud[];
}

function textes(def: TDocumentDefinitions): string[] {
  return noeuds(def.content).flatMap((n) => (typeof n.text === 'string' ? [n.text] : []));
}

function tableauPrincipal(def: TDocumentDefinitions): ContentTable {
  const t = noeuds(def.content).find((n) => (n as Partial<ContentTable>).table?.headerRows === 1);
  if (!t) throw new Error('pas de tableau');
  return t as unknown as ContentTable;
}

const base = (modifs: Partial<OptionsDocument> = {}): OptionsDocument => ({
  titre: 'Essai',
  dateDocument: '20/11/2026',
  structure: structureEssai(),
  entetes: [],
  lignes: [],
  ...modifs,
});

function caisse(nombre: number, orientation: Orientation) {
  return documentListe({
    module: moduleCaisse,
    fiches: Array.from({ length: nombre }, (_, i) => mouvementCaisse(i + 1, 1000 * (i + 1))),
    titre: 'État — Caisse',
    orientation,
    structure: structureEssai(),
    preferences: preferencesAlignementParDefaut(),
    maintenant: MAINTENANT,
  });
}

describe('PDF definition', () => {
  it('page, margins, default style, footer', () => {
    const def = definitionPdf(base({ orientation: 'landscape' }));
    expect(def).toMatchObject({
      pageSize: 'A4',
      pageOrientation: 'landscape',
      pageMargins: [28, 28, 28, 42],
      defaultStyle: { font: 'Roboto', fontSize: 8.5, color: '#111318' },
      styles: { titre: { fontSize: 13.5, bold: true, color: '#111318' } },
    });
    const pied = (def.footer as (p: number, n: number) => Content)(2, 5);
    expect(JSON.stringify(pied)).toContain('A4 Paysage · Page 2 sur 5');
    expect(definitionPdf(base()).pageOrientation).toBe('portrait');
  });

  it('the band and rules span the usable width; the title is upper-cased', () => {
    const def = definitionPdf(base({ titre: 'Réunion de prière', sousTitre: 'Sous' }));
    const [bande, , filet, titre, sousTitre] = contenu(def);
    expect(bande.canvas).toEqual([
      { type: 'rect', x: 0, y: 0, w: 399, h: 5, color: '#1D3F91' },
      { type: 'rect', x: 399, y: 0, w: 140, h: 5, color: '#E8A808' },
    ]);
    expect((filet.canvas as Noeud[]).map((l) => l.x2)).toEqual([539, 539]);
    expect(titre).toMatchObject({ text: 'RÉUNION DE PRIÈRE', style: 'titre', margin: [0, 0, 0, 4] });
    expect(sousTitre).toMatchObject({ text: 'Sous', fontSize: 8.5, margin: [0, 0, 0, 12] });
  });

  it('the table repeats its heading, never splits a row, stripes every second row and ends with the totals', () => {
    const def = definitionPdf(caisse(3, 'landscape'));
    const t = tableauPrincipal(def);
    expect(t.table).toMatchObject({ headerRows: 1, dontBreakRows: true });
    expect(t.table.widths).toEqual(Array(8).fill('*'));
    const [entete, r1, r2, r3, totaux, repartition] = t.table.body as Noeud[][];
    expect(entete[0]).toMatchObject({ bold: true, color: '#FFFFFF', fillColor: '#1D3F91' });
    expect(r1[0].fillColor).toBeUndefined();
    expect(r2[0].fillColor).toBe('#F8FAFC');
    expect(r3[0].fillColor).toBeUndefined();
    expect(totaux.map((c) => c.text)).toEqual(['TOTAL (3)', '', '', '', '6 000 FCFA', '', '', '']);
    expect(totaux[4]).toMatchObject({ bold: true, fillColor: '#E4E7EC', alignment: 'right' });
    // Movements in both directions: money in and out of the same records, across the table, last.
    expect(repartition[0]).toMatchObject({ text: 'Entrées : 6 000 FCFA · Sorties : 0 FCFA · Solde : 6 000 FCFA', colSpan: 8, fillColor: '#E4E7EC' });
    expect(repartition).toHaveLength(8);
    expect(t.fontSize).toBe(8);
    const l = t.layout as CustomTableLayout;
    const node = { table: { body: t.table.body, widths: t.table.widths } } as never;
    const largeurs = (f: CustomTableLayout['hLineWidth'], n: number) =>
      Array.from({ length: n }, (_, i) => (f as (i: number, node: never) => number)(i, node));
    expect(largeurs(l.hLineWidth, 7)).toEqual([0.9, 0.9, 0.65, 0.65, 0.65, 0.65, 0.9]);
    expect(largeurs(l.vLineWidth, 9)).toEqual([0.9, 0.65, 0.65, 0.65, 0.65, 0.65, 0.65, 0.65, 0.9]);
    const couleurs = [0, 1, 6].map((i) => (l.hLineColor as unknown as (i: number, node: never) => string)(i, node));
    expect(couleurs).toEqual(['#64748B', '#94A3B8', '#64748B']);
    expect([l.paddingLeft, l.paddingTop].map((f) => (f as (i: number) => number)(0))).toEqual([5, 4.8]);
  });

  it('cells follow their own alignment, else the column, else left; vertical alignment adds room', () => {
    const def = definitionPdf(
      base({
        entetes: ['A', 'B', 'C'],
        lignes: [['1', '2', '3']],
        alignements: ['right', 'center'],
        alignementsEntetes: [{ h: 'center' }, {}, { v: 'top', pad: 'confort' }],
        alignementsCellules: [[{ h: 'left', v: 'bottom', pad: 'compact' }, { v: 'middle', pad: 'confort' }, {}]],
        densiteTableau: 'compact',
      }),
    );
    const [entete, ligne] = tableauPrincipal(def).table.body as Noeud[][];
    expect(entete.map((c) => [c.alignment, c.margin])).toEqual([
      ['center', [0, 0, 0, 0]],
      ['center', [0, 0, 0, 0]],
      ['left', [0, 0, 0, 8]],
    ]);
    expect(ligne.map((c) => [c.alignment, c.margin])).toEqual([
      ['left', [0, 3, 0, 0]],
      ['center', [0, 4, 0, 4]],
      ['left', [0, 0, 0, 0]],
    ]);
    // portrait: horizontal padding never below 3.5
    const l = tableauPrincipal(def).layout as CustomTableLayout;
    expect((l.paddingLeft as (i: number) => number)(0)).toBe(3.5);
  });

  const paire = (valeur: string, pleineLargeur = false): PaireFiche => ({
    libelle: 'x',
    valeur,
    estMontant: false,
    pleineLargeur,
  });
  const rangees = (def: TDocumentDefinitions) =>
    (contenu(def)).flatMap((n) => {
      if (Array.isArray(n.columns)) {
        const colonnes = n.columns as Noeud[];
        if (colonnes.some((c) => !Array.isArray(c.stack))) return [];
        return [colonnes.map((c) => ((c.stack as Noeud[])[0].table ? 'boite' : 'vide')).join('+')];
      }
      return (n.table as { widths?: unknown[] } | undefined)?.widths?.length === 1 && !('headerRows' in (n.table as Noeud)) && n.margin
        ? ['pleine']
        : [];
    });

  it.each([
    ['portrait list of 6 columns', () => caisse(2, 'portrait'), 'fontSize', 8.2],
    ['portrait list of 5 columns', () => base({ entetes: ['a', 'b', 'c', 'd', 'e'] }), 'fontSize', 9],
    ['landscape list of 8 columns', () => caisse(2, 'landscape'), 'fontSize', 8],
    ['landscape list of 7 columns', () => base({ orientation: 'landscape', entetes: Array(7).fill('a') }), 'fontSize', 8.5],
    ['landscape list of 9 columns', () => base({ orientation: 'landscape', entetes: Array(9).fill('a') }), 'fontSize', 8],
  ])('%s', (_cas, faire, cle, attendu) => {
    expect((tableauPrincipal(definitionPdf(faire())) as unknown as Noeud)[cle]).toBe(attendu);
  });

  it.each([
    ['a value of 49 characters spans the width, 48 stays in the grid', 'portrait', [paire('x'.repeat(48)), paire('y'.repeat(49), true)], ['boite+vide', 'pleine']],
    [
      'half, half, half, full, half in portrait',
      'portrait',
      [paire('a'), paire('b'), paire('c'), paire('d', true), paire('e')],
      ['boite+boite', 'boite+vide', 'pleine', 'boite+vide'],
    ],
    ['rows of three in landscape', 'landscape', [paire('a'), paire('b'), paire('c'), paire('d')], ['boite+boite+boite', 'boite+vide+vide']],
  ] as const)('record boxes: %s', (_cas, orientation, paires, attendu) => {
    expect(rangees(definitionPdf(base({ orientation, pairesFiche: [...paires] })))).toEqual(attendu);
  });

  it('record sheets decide full width on the 48-character rule', () => {
    const doc = documentFiche({
      module: moduleMembres,
      fiche: ficheEssai('m1', { nom_complet: 'n'.repeat(49), telephone: 't'.repeat(48) }),
      titre: 'Membre du groupe',
      orientation: 'portrait',
      structure: structureEssai(),
    });
    const par = Object.fromEntries(doc.pairesFiche!.map((p) => [p.valeur[0], p.pleineLargeur]));
    expect(par).toMatchObject({ n: true, t: false });
  });

  it.each([
    ['portrait', 5, 12],
    ['landscape', 8, 10],
  ] as const)('blank form in %s: %i field columns at most and %i numbered rows, no computed field', (orientation, champs, lignes) => {
    const doc = documentVierge({ module: moduleCaisse, structure: structureEssai(), orientation, maintenant: MAINTENANT });
    expect(doc.entetes.length).toBe(champs + 3);
    expect(doc.entetes[0]).toBe('Repère');
    expect(doc.entetes.slice(-2)).toEqual(['Reporté', 'Réf. app']);
    expect(doc.lignes.length).toBe(lignes);
    expect(doc.lignes[lignes - 1]).toEqual([String(lignes), ...Array(champs).fill(''), '[ ]', '']);
    const membres = documentVierge({ module: moduleMembres, structure: structureEssai(), orientation: 'landscape' });
    expect(membres.entetes).not.toContain('Reste cotisation');
    expect(textes(definitionPdf(doc))).not.toContain('Signature et cachet');
  });

  it('the signature block: absent unless signable, hand-signing space without images, images when asked for', () => {
    const sansSignature = textes(definitionPdf(base({ signable: undefined })));
    expect(sansSignature.some((t) => t.startsWith('Fait à'))).toBe(false);
    const main = textes(definitionPdf(base({ signable: true, structure: structureEssai({ villeSignature: '' }) })));
    expect(main).toEqual(expect.arrayContaining(['Fait à ________, le 20/11/2026', 'Le Responsable', 'Signature et cachet', 'Pasteur Jean Mavoungou']));
    const png = 'data:image/png;base64,iVBORw0KGgo=';
    const def = definitionPdf(
      base({ signable: true, structure: structureEssai({ apposerCachet: true, cachetDataUrl: png, apposerSignature: true }) }),
    );
    const images = noeuds(def.content).filter((n) => 'image' in n);
    expect(images).toEqual([{ image: png, fit: [72, 72] }]);
    expect(textes(def)).toContain('Signature importée');
    expect(noeuds(def.content).find((n) => n.unbreakable === true)).toBeDefined();
  });

  it('the amount in words is a framed line in two runs', () => {
    const def = definitionPdf(base({ mentionSommeEnLettres: 'Vingt-cinq mille francs CFA' }));
    const cellule = noeuds(def.content).find((n) => Array.isArray(n.text)) as Noeud;
    expect(cellule.text).toEqual([
      { text: 'Arrêté le présent document à la somme de : ', bold: true, color: '#1D3F91' },
      { text: 'Vingt-cinq mille francs CFA.', bold: true, color: '#111318' },
    ]);
    expect(cellule).toMatchObject({ fontSize: 9.2, fillColor: '#EEF2FF' });
  });

  it('header: organisation and levels left, logo only when shown, mentions, reference and date right', () => {
    const logo = 'data:image/png;base64,iVBORw0KGgo=';
    const avec = definitionPdf(base({ reference: 'CAI-1', structure: structureEssai({ afficherLogo: true, logoDataUrl: logo }) }));
    const colonnes = (contenu(avec))[1].columns as Noeud[];
    expect(colonnes[0].text).toBe('Groupe de prière Béthel\nCommunauté de Bacongo');
    expect(colonnes[1]).toMatchObject({ width: 108, stack: [{ image: logo, fit: [96, 54], alignment: 'center' }] });
    expect(colonnes[2].text).toBe('République du Congo\nDevise : FCFA (XAF)\nRéf. : CAI-1\nDate : 20/11/2026');
    const sans = definitionPdf(base({ structure: structureEssai({ afficherLogo: false, logoDataUrl: logo }) }));
    expect(noeuds(sans.content).some((n) => 'image' in n)).toBe(false);
  });

  it('sections stack title, paragraphs and points, framed in gold when legal', () => {
    const def = definitionPdf(
      base({ sections: [{ titre: 'Clause', paragraphes: ['Un.'], points: ['a', 'b'], encadre: 'juridique' }, { titre: 'Libre', paragraphes: [] }] }),
    );
    const [cadre, libre] = (contenu(def)).slice(-2);
    expect(cadre.margin).toEqual([0, 3, 0, 7]);
    expect(((cadre.table as Noeud).body as Noeud[][])[0][0].fillColor).toBe('#FFFBEB');
    expect(noeuds(cadre).find((n) => 'ul' in n)).toMatchObject({ ul: ['a', 'b'], margin: [8, 2, 0, 4] });
    expect(libre).toMatchObject({ stack: [{ text: 'Libre' }], margin: [0, 3, 0, 7] });
  });
});
