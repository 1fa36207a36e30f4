// @vitest-environment jsdom
import { describe, expect, it } from 'vitest';
import { choisirRubrique, rubriqueVisible } from './rubriques';
import { lireImageDataUrl, MESSAGE_IMAGE_ILLISIBLE } from './lireImage';
import { horodatageAffiche, texteVerification } from '../journal/presentationJournal';

describe('onglets des paramètres', () => {
  it('un onglet isole son bloc, le même onglet ou « Tout afficher » remontre tout', () => {
    const une = choisirRubrique(null, 'visuels');
    expect(une).toBe('visuels');
    expect(rubriqueVisible(une, 'identite')).toBe(false);
    expect(rubriqueVisible(une, 'visuels')).toBe(true);
    expect(choisirRubrique(une, 'visuels')).toBeNull();
    expect(choisirRubrique(une, 'affichage')).toBe('affichage');
    expect(choisirRubrique(une, null)).toBeNull();
  });
});

describe('import d’image', () => {
  it('lit une image PNG en URL de données', async () => {
    const png = new Blob([Uint8Array.from([0x89, 0x50, 0x4e, 0x47])], { type: 'image/png' });
    await expect(lireImageDataUrl(png)).resolves.toMatch(/^data:image\/png;base64,/);
  });

  it.each(['text/plain', 'image/svg+xml', 'image/gif', ''])('refuse le type « %s »', async (type) => {
    await expect(lireImageDataUrl(new Blob(['x'], { type }))).rejects.toThrow(MESSAGE_IMAGE_ILLISIBLE);
  });
});

describe('présentation du journal', () => {
  it('horodatage lisible et résultats de vérification', () => {
    expect(horodatageAffiche('2026-11-29T08:30:00.123Z')).toBe('2026-11-29 08:30:00');
    expect(texteVerification({ intact: true, total: 200 })).toBe('Chaîne SHA-256 intacte (200 entrées).');
    expect(texteVerification({ intact: false, total: 200, anomalieIndex: 0 })).toBe("Anomalie détectée à l'index 0.");
  });
});
