import { describe, expect, it } from 'vitest';
import { structureEssai } from '../essais';
import type { OptionsDocument } from '../types';
import { decouperPages, pageBornee, sousTitreVisualiseur } from './pagination';
import { cadreZoom, pourcentageZoom, zoomApplique, zoomCible, zoomMoins, zoomPlus } from './zoom';
import type { Orientation } from '../../core/orientation';

function liste(n: number, orientation: Orientation, autres: Partial<OptionsDocument> = {}): OptionsDocument {
  return {
    titre: 'État',
    dateDocument: '',
    structure: structureEssai(),
    orientation,
    entetes: ['A', 'B'],
    lignes: Array.from({ length: n }, (_, i) => [`a${i}`, `b${i}`]),
    ...autres,
  };
}

describe('pagination du visualiseur', () => {
  it.each([
    ['portrait', 18, [18]],
    ['portrait', 19, [18, 1]],
    ['portrait', 37, [18, 18, 1]],
    ['landscape', 12, [12]],
    ['landscape', 13, [12, 1]],
    ['portrait', 0, [0]],
  ] as const)('%s, %i lignes → pages de %j', (orientation, n, tailles) => {
    const pages = decouperPages(liste(n, orientation));
    expect(pages.map((p) => p.lignes.length)).toEqual(tailles);
    expect(pages.map((p) => p.derniere)).toEqual(tailles.map((_, i) => i === tailles.length - 1));
    // Rows keep their index in the whole document (cell alignments are looked up by it).
    expect(pages.map((p) => p.debut)).toEqual(tailles.map((_, i) => i * (orientation === 'landscape' ? 12 : 18)));
  });

  it('une fiche (boîtes), des sections ou la mise en page officielle tiennent sur une page', () => {
    const boites = liste(40, 'portrait', { pairesFiche: [{ libelle: 'x', valeur: 'y', estMontant: false, pleineLargeur: false }] });
    const sections = liste(40, 'portrait', { sections: [{ titre: 'S', paragraphes: ['p'] }] });
    expect(decouperPages(boites)).toHaveLength(1);
    expect(decouperPages(sections)).toHaveLength(1);
    expect(decouperPages(liste(40, 'portrait'), true)).toHaveLength(1);
    expect(decouperPages(boites)[0].lignes).toHaveLength(40);
  });

  it('la page courante reste dans le nombre de pages', () => {
    expect([pageBornee(5, 2), pageBornee(-1, 2), pageBornee(1, 0), pageBornee(Number.NaN, 3)]).toEqual([1, 0, 0, 0]);
  });

  it('sous-titre par défaut : format et nombre de colonnes', () => {
    expect(sousTitreVisualiseur(liste(1, 'portrait'), 'Portrait (A4 vertical)')).toBe('Format Portrait (A4 vertical) (210 × 297 mm) · 2 colonnes');
    expect(sousTitreVisualiseur(liste(1, 'landscape', { entetes: [] }), 'Paysage (A4 horizontal)')).toBe('Format Paysage (A4 horizontal) (297 × 210 mm)');
    expect(sousTitreVisualiseur(liste(1, 'landscape', { sousTitre: 'Registre' }), 'x')).toBe('Registre');
  });
});

describe('zoom du visualiseur', () => {
  const scene = (largeurScene: number, hauteurScene = 800, hauteurContenu = 1123) => ({ largeurScene, hauteurScene, largeurFeuille: 794, hauteurContenu });

  it('« − » s’arrête à 20 %, « + » à 200 %, par pas de 0,12', () => {
    let f = 1;
    for (let i = 0; i < 20; i += 1) f = zoomMoins(f);
    expect(f).toBe(0.2);
    for (let i = 0; i < 20; i += 1) f = zoomPlus(f);
    expect(f).toBe(2);
    expect(zoomPlus(1)).toBe(1.12);
    expect(zoomMoins(0.3)).toBe(0.2);
    expect(pourcentageZoom(0.864)).toBe('86 %');
  });

  it.each([
    ['largeur, scène étroite', 'width', scene(500), 0.6045],
    ['largeur, scène large : jamais au-delà de 100 %', 'width', scene(2000), 1],
    ['largeur, scène minuscule : mesurée au moins 240 px', 'width', { ...scene(10), largeurFeuille: 1123 }, 0.2137],
    ['page entière : la hauteur décide', 'page', scene(2000, 700), 0.6055],
    ['page entière, contenu plus haut que la feuille', 'page', scene(2000, 700, 2246), 0.3028],
    ['manuel : le facteur courant', 'manual', scene(500), 1.36],
  ] as const)('%s', (_cas, mode, mesure, attendu) => {
    expect(zoomCible(mode, 1.36, mesure)).toBe(attendu);
  });

  it('le facteur ne suit la cible que hors mode manuel et au-delà de 0,004', () => {
    expect(zoomApplique('width', 0.5, 0.503)).toBe(0.5);
    expect(zoomApplique('width', 0.5, 0.6)).toBe(0.6);
    expect(zoomApplique('manual', 0.5, 0.6)).toBe(0.5);
    expect(cadreZoom(794, 1123, 0.5)).toEqual({ largeur: 397, hauteur: 562 });
  });
});
