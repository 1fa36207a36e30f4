// Real PDFs from the real library, checked with the system's PDF tools (qpdf, poppler).
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, describe, expect, it } from 'vitest';
import { moduleCaisse } from '../../core/catalogue';
import { dansLOrdre, formatPdf, outilPdf, textePages } from '../../essais/pdf';
import { documentFiche } from '../constructeurs/documentFiche';
import { documentListe } from '../constructeurs/documentListe';
import { MAINTENANT, mouvementCaisse, structureEssai } from '../essais';
import { preferencesAlignementParDefaut } from '../preferences/alignement';
import type { OptionsDocument } from '../types';
import { nombrePagesPdf } from './pages';
import { preparerImpression } from '../preparation';
import { produirePdfBase64 } from './production';

const dossier = mkdtempSync(join(tmpdir(), 'talvor-pdf-'));
afterAll(() => rmSync(dossier, { recursive: true, force: true }));

async function fichierPdf(nom: string, options: OptionsDocument): Promise<{ chemin: string; base64: string }> {
  const { base64 } = await produirePdfBase64(options, { maintenant: MAINTENANT });
  const chemin = join(dossier, nom);
  writeFileSync(chemin, Buffer.from(base64, 'base64'));
  return { chemin, base64 };
}

const verifierFormat = formatPdf;

describe('PDF files', () => {
  it('a landscape list of 60 cash-box records spans pages, heading and page numbers on each', async () => {
    const options = documentListe({
      module: moduleCaisse,
      fiches: Array.from({ length: 60 }, (_, i) => mouvementCaisse(i + 1, 500)),
      titre: 'État — Offrandes, Solidarité & Caisse',
      orientation: 'landscape',
      structure: structureEssai(),
      preferences: preferencesAlignementParDefaut(),
      maintenant: MAINTENANT,
    });
    const { base64, html } = await preparerImpression(options, { maintenant: MAINTENANT });
    const chemin = join(dossier, 'liste.pdf');
    writeFileSync(chemin, Buffer.from(base64, 'base64'));
    const pages = nombrePagesPdf(base64) ?? 0;
    expect(pages).toBeGreaterThan(1);
    expect(html).toContain(`<span>A4 Paysage · Page ${pages} sur ${pages}</span>`);
    verifierFormat(chemin, '841.89 x 595.28', pages);
    const parPage = textePages(chemin);
    expect(parPage.length).toBe(pages);
    parPage.forEach((page, i) => {
      expect(page).toContain('Montant opération');
      expect(page).toContain(`A4 Paysage · Page ${i + 1} sur ${pages}`);
    });
    expect(parPage[0]).toContain('ÉTAT — OFFRANDES, SOLIDARITÉ & CAISSE');
    expect(dansLOrdre(parPage[pages - 1], ['CAI-0060', 'TOTAL (60)', '30 000 FCFA', 'Fait à Brazzaville, le 20/11/2026'])).toBe(true);
    const tout = parPage.join('\n');
    for (let n = 1; n <= 60; n += 1) expect(tout).toContain(`CAI-${String(n).padStart(4, '0')}`);
  });

  it('a cash-box record of 25 000 FCFA carries its amount in words', async () => {
    const options = documentFiche({
      module: moduleCaisse,
      fiche: mouvementCaisse(7, 25000),
      titre: moduleCaisse.objetCentral,
      orientation: 'portrait',
      structure: structureEssai(),
      maintenant: MAINTENANT,
    });
    const { chemin } = await fichierPdf('fiche.pdf', options);
    verifierFormat(chemin, '595.28 x 841.89', 1);
    const texte = outilPdf('pdftotext', chemin, '-');
    for (const entete of ['Groupe de prière Béthel', 'Communauté de Bacongo', 'Réf. : CAI-0007', 'Date : 20/11/2026']) {
      expect(texte.slice(0, texte.indexOf('MOUVEMENT DE CAISSE'))).toContain(entete);
    }
    expect(
      dansLOrdre(texte, [
        'MOUVEMENT DE CAISSE',
        'Offrandes, Solidarité & Caisse — Document officiel Portrait (A4 vertical)',
        '25 000 FCFA',
        'Arrêté le présent document à la somme de : Vingt-cinq mille francs CFA.',
        'Signature et cachet',
        'Pasteur Jean Mavoungou',
        'A4 Portrait · Page 1 sur 1',
      ]),
    ).toBe(true);
    outilPdf('pdftoppm', '-png', '-r', '30', '-singlefile', chemin, join(dossier, 'fiche'));
    expect(outilPdf('file', join(dossier, 'fiche.png'))).toContain('PNG image data');
  });

  it('the logo, signature and stamp are embedded, a WebP one converted first', async () => {
    const png = 'data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==';
    const structure = structureEssai({
      afficherLogo: true,
      logoDataUrl: 'data:image/webp;base64,UklGRg==',
      apposerSignature: true,
      signatureDataUrl: png,
      apposerCachet: true,
      cachetDataUrl: png,
    });
    const options: OptionsDocument = { titre: 'Attestation', dateDocument: '20/11/2026', structure, entetes: [], lignes: [], signable: true };
    const { base64 } = await produirePdfBase64(options, { convertirImage: async () => png });
    const chemin = join(dossier, 'images.pdf');
    writeFileSync(chemin, Buffer.from(base64, 'base64'));
    verifierFormat(chemin, '595.28 x 841.89', 1);
    const images = outilPdf('pdfimages', '-list', chemin).trim().split('\n').slice(2).filter((l) => l.trim().split(/\s+/)[2] === 'image');
    expect(images).toHaveLength(3);
    expect(outilPdf('pdftotext', chemin, '-')).toContain('Signature importée');
  });
});
