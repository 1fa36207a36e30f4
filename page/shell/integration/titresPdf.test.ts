// Certificates and the diploma as real PDF files: the training results give the texts, the documents
// feature lays them out, the system's PDF tools read them back.
import { afterAll, describe, expect, it } from 'vitest';
import { moduleReunions } from '../../core/catalogue';
import { produireTitrePdf, pageImpressionTitre } from '../../documents';
import { TAILLE_A4_PAYSAGE, TAILLE_A4_PORTRAIT, dansLOrdre, dossierPdf, formatPdf, outilPdf } from '../../essais/pdf';
import { resultatApresEvaluation } from '../../training/formation/resultat';
import { titreCertificat, titreDiplome, titreImprimable } from '../../training/formation/titres';
import { NOM_MANAGER_EDITEUR } from '../../core/editeur';

const dossier = dossierPdf();
afterAll(dossier.supprimer);

const resultat = resultatApresEvaluation(undefined, {
  apprenant: 'Awa Mbemba',
  moduleId: 'module1',
  note: 16,
  aujourdhui: '01/12/2026',
  maintenantMs: 1_764_583_203_978,
});

describe('titres officiels en PDF', () => {
  it.each([
    ['portrait', TAILLE_A4_PORTRAIT],
    ['landscape', TAILLE_A4_PAYSAGE],
  ] as const)('certificat %s : une page A4, apprenant, module et note', async (orientation, taille) => {
    const t = titreImprimable({ ...titreCertificat('Awa Mbemba', moduleReunions, resultat, '05/12/2026'), orientation });
    expect(t.nomFichier).toBe('Certificat-TALVOR-CERT-VXQ-MODULE1-3978.pdf');
    const { base64 } = await produireTitrePdf(t);
    const chemin = dossier.ecrire(`certificat-${orientation}.pdf`, base64);
    formatPdf(chemin, taille, 1);
    const texte = outilPdf('pdftotext', chemin, '-').replace(/\s+/g, ' ');
    for (const entete of ['TALVOR', 'Réf. : CERT-VXQ-MODULE1-3978', 'Réussite : 01/12/2026', 'Délivré le : 01/12/2026', 'WhatsApp officiel : ']) {
      expect(texte.slice(0, texte.indexOf('CERTIFICAT OFFICIEL'))).toContain(entete);
    }
    expect(
      dansLOrdre(texte, [
        'CERTIFICAT OFFICIEL DE RÉUSSITE DE MODULE',
        'Décerné à',
        'Awa Mbemba',
        'avec la note vérifiée de 16/20 (seuil requis : 14/20).',
      ]),
    ).toBe(true);
    // Landscape sets the table beside the signature: each keeps its own order.
    expect(dansLOrdre(texte, ['Module validé', 'Réunions hebdomadaires & Louange — Note 16/20', '01/12/2026 / 01/12/2026'])).toBe(true);
    expect(dansLOrdre(texte, ['Fait à Brazzaville, le 01/12/2026', 'POUR TALVOR', 'Le Manager', NOM_MANAGER_EDITEUR])).toBe(true);
    expect(texte).toContain('Réf. CERT-VXQ-MODULE1-3978 · Page 1 sur 1');
  });

  it('diplôme : une page A4 portrait, l’ensemble des cinq modules', async () => {
    const t = titreImprimable(titreDiplome('Jean-Pierre Okemba', '05/12/2026', 1_764_900_001_234));
    expect(t.nomFichier).toBe('Diplome-TALVOR-DIPL-VXQ-1234.pdf');
    const chemin = dossier.ecrire('diplome.pdf', (await produireTitrePdf(t)).base64);
    formatPdf(chemin, TAILLE_A4_PORTRAIT, 1);
    const texte = outilPdf('pdftotext', chemin, '-').replace(/\s+/g, ' ');
    expect(
      dansLOrdre(texte, [
        'DIPLÔME OFFICIEL TALVOR DE FIN DE FORMATION',
        'Jean-Pierre Okemba',
        "l'ensemble des 5 modules",
        'Parcours validé',
        'Intégralité des 5 modules métier',
        '05/12/2026 / 05/12/2026',
      ]),
    ).toBe(true);
  });

  it('page d’impression : textes échappés, corps sans le seuil, orientation du titre', () => {
    const t = titreImprimable({ ...titreCertificat('<b>Awa</b> & Cie', moduleReunions, resultat, '05/12/2026'), orientation: 'landscape' });
    const html = pageImpressionTitre(t);
    expect(html).toContain('<title>CERTIFICAT OFFICIEL DE RÉUSSITE DE MODULE</title>');
    expect(html).toContain('@page{size:A4 landscape;margin:12mm}');
    expect(html).toContain('&lt;b&gt;Awa&lt;/b&gt; &amp; Cie');
    expect(html).not.toContain('<b>Awa</b>');
    expect(html).toContain('avec la note vérifiée de 16/20.</p>');
    expect(html).not.toContain('seuil requis');
  });
});
