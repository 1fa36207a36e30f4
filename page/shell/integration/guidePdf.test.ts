// The help guide as a real PDF file, made with every network path closed.
import { afterAll, afterEach, describe, expect, it, vi } from 'vitest';
import { catalogueModules } from '../../core/catalogue';
import { nombrePagesPdf, produirePdfBase64, type OptionsDocument } from '../../documents';
import { TAILLE_A4_PORTRAIT, dansLOrdre, dossierPdf, formatPdf, outilPdf } from '../../essais/pdf';
import { structureEssai } from '../../documents/essais';
import { guideAide } from '../../training/aide/contenuAide';

const dossier = dossierPdf();
afterAll(dossier.supprimer);
afterEach(() => vi.unstubAllGlobals());

describe('guide d’utilisation en PDF', () => {
  it('sans réseau : PDF A4 valide, Roboto intégrée, chaque module dans l’ordre du catalogue', async () => {
    const reseau = vi.fn(() => Promise.reject(new Error('réseau coupé')));
    vi.stubGlobal('fetch', reseau);
    vi.stubGlobal('XMLHttpRequest', undefined);
    const options: OptionsDocument = {
      ...guideAide(catalogueModules, '01/12/2026', '2.1.0'),
      structure: structureEssai(),
      orientation: 'portrait',
      entetes: [],
      lignes: [],
      signable: false,
    };
    const { base64 } = await produirePdfBase64(options);
    expect(reseau).not.toHaveBeenCalled();
    const pages = nombrePagesPdf(base64) ?? 0;
    expect(pages).toBeGreaterThanOrEqual(1);
    const chemin = dossier.ecrire('Guide-Aide-vxq.pdf', base64);
    formatPdf(chemin, TAILLE_A4_PORTRAIT, pages);
    const texte = outilPdf('pdftotext', chemin, '-').replace(/\s+/g, ' ');
    expect(
      dansLOrdre(texte, [
        "GUIDE D'UTILISATION HORS LIGNE — TALVOR VELISA PRO",
        'Manuel pratique pas-à-pas · Version 2.1.0',
        '1. Travail 100 % hors ligne et données sur votre appareil',
        '2. Sauvegardes chiffrées et verrouillage par code PIN',
        ...catalogueModules.map((m) => `Module : ${m.nom} (${m.objetCentral})`),
      ]),
    ).toBe(true);
    expect(texte).toContain('Réf. : AIDE-VXQ');
  });
});
