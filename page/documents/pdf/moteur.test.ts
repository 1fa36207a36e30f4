import type { TDocumentDefinitions } from 'pdfmake/interfaces';
import { describe, expect, it } from 'vitest';
import { structureEssai } from '../essais';
import { chargerMoteurPdf, extraireMagasin } from './chargement';
import { structurePourPdf } from './images';
import { creerMoteurPdf, type BibliothequePdf, type SurveillanceRejets } from './moteur';
import { policesPdf } from './polices';

const DEF: TDocumentDefinitions = { content: 'x' };

function surveillanceManuelle(): { surveiller: SurveillanceRejets; rejeter: (raison: unknown) => void; actifs: () => number } {
  const ecouteurs = new Set<(raison: unknown) => void>();
  return {
    surveiller: (f) => {
      ecouteurs.add(f);
      return () => ecouteurs.delete(f);
    },
    rejeter: (raison) => ecouteurs.forEach((f) => f(raison)),
    actifs: () => ecouteurs.size,
  };
}

describe('PDF engine', () => {
  it('an error thrown while building rejects the request', async () => {
    const bibliotheque: BibliothequePdf = {
      createPdf: () => {
        throw new Error('définition invalide');
      },
    };
    const s = surveillanceManuelle();
    const moteur = creerMoteurPdf(bibliotheque, {}, 'Roboto', {}, s.surveiller);
    await expect(moteur.base64(DEF)).rejects.toThrow('définition invalide');
    expect(s.actifs()).toBe(0);
  });

  it('an error the library lets escape as an unhandled rejection rejects the request instead of hanging', async () => {
    const s = surveillanceManuelle();
    let appels = 0;
    const bibliotheque: BibliothequePdf = {
      createPdf: () => ({
        getBase64: (rappel) => {
          appels += 1;
          // the first document fails inside the library, the second one succeeds
          if (appels === 1) queueMicrotask(() => s.rejeter('invalid image'));
          else queueMicrotask(() => rappel('JVBERi0='));
        },
      }),
    };
    const moteur = creerMoteurPdf(bibliotheque, {}, 'Roboto', {}, s.surveiller);
    const premier = moteur.base64(DEF);
    const second = moteur.base64(DEF);
    await expect(premier).rejects.toThrow('invalid image');
    await expect(second).resolves.toBe('JVBERi0=');
    expect(s.actifs()).toBe(0);
  });

  it.each([
    ['Roboto, all four styles', ['Roboto-Regular.ttf', 'Roboto-Medium.ttf', 'Roboto-Italic.ttf', 'Roboto-MediumItalic.ttf'], 'Roboto', { normal: 'Roboto-Regular.ttf', bold: 'Roboto-Medium.ttf', italics: 'Roboto-Italic.ttf', bolditalics: 'Roboto-MediumItalic.ttf' }],
    ['a missing style falls back to regular', ['Roboto-Regular.ttf', 'Roboto-Medium.ttf'], 'Roboto', { normal: 'Roboto-Regular.ttf', bold: 'Roboto-Medium.ttf', italics: 'Roboto-Regular.ttf', bolditalics: 'Roboto-Regular.ttf' }],
    ['Inter when present', ['Roboto-Regular.ttf', 'Inter-Regular.ttf', 'Inter-Bold.ttf'], 'Inter', { normal: 'Inter-Regular.ttf', bold: 'Inter-Bold.ttf', italics: 'Inter-Regular.ttf', bolditalics: 'Inter-Regular.ttf' }],
  ])('fonts: %s', (_cas, fichiers, famille, styles) => {
    const magasin = Object.fromEntries(fichiers.map((f) => [f, 'AAAA']));
    expect(policesPdf(magasin)).toEqual({ famille, polices: { [famille]: styles } });
  });

  it('finds the font store whichever way the module hands it over', () => {
    const vfs = { 'Roboto-Regular.ttf': 'AAAA' };
    for (const forme of [vfs, { default: vfs }, { pdfMake: { vfs } }, { default: { pdfMake: { vfs } } }]) {
      expect(extraireMagasin(forme)).toBe(vfs);
    }
    expect(() => extraireMagasin({ default: {} })).toThrow();
  });

  it('the real library loads once and embeds Roboto', async () => {
    const moteur = await chargerMoteurPdf();
    expect(await chargerMoteurPdf()).toBe(moteur);
    expect(moteur.famille).toBe('Roboto');
    const base64 = await moteur.base64({ content: 'Bonjour', defaultStyle: { font: moteur.famille } });
    expect(Buffer.from(base64, 'base64').subarray(0, 5).toString()).toBe('%PDF-');
  });
});

describe('images made embeddable', () => {
  const png = 'data:image/png;base64,iVBORw0KGgo=';
  const webp = 'data:image/webp;base64,UklGRg==';
  it('WebP (or anything whose bytes are not PNG or JPEG) is converted; a failed conversion drops the image', async () => {
    const convertis: string[] = [];
    const structure = structureEssai({ logoDataUrl: webp, signatureDataUrl: 'data:image/jpeg;base64,/9j/', cachetDataUrl: 'data:image/gif;base64,R0lG' });
    const malEtiquetee = 'data:image/png;base64,UklGRg==';
    expect((await structurePourPdf(structureEssai({ logoDataUrl: malEtiquetee }), async () => png)).logoDataUrl).toBe(png);
    const resultat = await structurePourPdf(structure, async (adresse) => {
      convertis.push(adresse);
      if (adresse.includes('gif')) throw new Error('illisible');
      return png;
    });
    expect(convertis).toEqual([webp, 'data:image/gif;base64,R0lG']);
    expect(resultat.logoDataUrl).toBe(png);
    expect(resultat.signatureDataUrl).toBe('data:image/jpeg;base64,/9j/');
    expect(resultat.cachetDataUrl).toBeUndefined();
    expect(structure.logoDataUrl).toBe(webp);
  });
});
