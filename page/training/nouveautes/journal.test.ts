import { describe, expect, it } from 'vitest';
import { lireManifeste } from '../miseAJour/manifeste';
import { badgePoints, changementsFiltres, FILTRES_JOURNAL, idFiltre, JOURNAL_NOUVEAUTES, journalAffiche, resumeBloc } from './journal';
import { largeurBarre, ligneEmpreinteTaille, texteProgressionMaj } from './progression';

describe('journal des nouveautés', () => {
  const [v] = journalAffiche(JOURNAL_NOUVEAUTES, '2.1.0');

  it('une version du 01/12/2026 : trois nouveautés, une amélioration, une correction', () => {
    expect(JOURNAL_NOUVEAUTES.versions).toHaveLength(1);
    expect(v.date).toBe('01/12/2026');
    expect(v.changements.map((c) => c.categorie)).toEqual(['Nouveautés', 'Nouveautés', 'Nouveautés', 'Améliorations', 'Corrections']);
    expect(JOURNAL_NOUVEAUTES.garantie).not.toBe('');
  });

  it('la première version porte le numéro installé', () => {
    expect(journalAffiche(JOURNAL_NOUVEAUTES, '2.1.3')[0].version).toBe('2.1.3');
    expect(resumeBloc(journalAffiche(JOURNAL_NOUVEAUTES, '2.1.3')[0], true)).toBe('Version 2.1.3 — 01/12/2026 (Version actuelle)');
    expect(resumeBloc(v, false)).toBe('Version 2.1.0 — 01/12/2026');
  });

  it.each([
    ['Tout', 'tout', '5 points'],
    ['Nouveautés', 'nouveautes', '3 points'],
    ['Améliorations', 'ameliorations', '1 point'],
    ['Corrections', 'corrections', '1 point'],
  ] as const)('filtre %s (filtre-maj-%s) → %s', (filtre, id, badge) => {
    expect(idFiltre(filtre)).toBe(id);
    expect(badgePoints(changementsFiltres(v, filtre).length)).toBe(badge);
  });

  it('filtres dans l’ordre', () => expect(FILTRES_JOURNAL).toEqual(['Tout', 'Nouveautés', 'Améliorations', 'Corrections']));
});

describe('progression et carte de la mise à jour', () => {
  it.each([
    [{ pct: 20, recuMo: null, totalMo: null, etape: '' }, '20 %'],
    [{ pct: 60, recuMo: 1.25, totalMo: null, etape: '' }, '60 % (1.25 Mo)'],
    [{ pct: 40, recuMo: 1.25, totalMo: 3, etape: '' }, '40 % (1.25 Mo / 3 Mo)'],
  ])('%o → %s', (p, texte) => {
    expect(texteProgressionMaj(p)).toBe(texte);
  });

  it.each([[-5, 2], [0, 2], [50, 50], [140, 100], [Number.NaN, 2]])('barre %d %% → %d', (pct, largeur) => {
    expect(largeurBarre(pct)).toBe(largeur);
  });

  it('empreinte et taille', () => {
    const m = lireManifeste(JSON.stringify({ latest_version: '2.2.0', sha256_binaire: ` ${'AB'.repeat(32)}`, size_bytes: 3_145_728 }));
    expect(m && ligneEmpreinteTaille(m)).toBe('Empreinte vérifiée : abababababababab… · Taille : 3.0 Mo');
    const sansTaille = lireManifeste(JSON.stringify({ sha256_binaire: 'cd'.repeat(32) }));
    expect(sansTaille && ligneEmpreinteTaille(sansTaille)).toBe('Empreinte vérifiée : cdcdcdcdcdcdcdcd…');
  });
});
