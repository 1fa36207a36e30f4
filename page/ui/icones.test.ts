import { readFileSync, readdirSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { describe, expect, it } from 'vitest';
import { catalogueModules } from '../core/catalogue';
import { NOMS_ICONES, estNomIcone } from './icones';

const dossier = fileURLToPath(new URL('../assets/icones/', import.meta.url));

describe('jeu d’icônes', () => {
  it('un fichier SVG par nom, et aucun autre', () => {
    const fichiers = readdirSync(dossier).sort();
    expect(fichiers).toEqual(NOMS_ICONES.map((n) => `${n}.svg`).sort());
  });

  it('chaque icône est un dessin 24 × 24 à trait, sans script ni ressource externe', () => {
    for (const nom of NOMS_ICONES) {
      const svg = readFileSync(`${dossier}${nom}.svg`, 'utf8');
      expect(svg, nom).toMatch(/^<svg [^>]*viewBox="0 0 24 24"/);
      expect(svg, nom).toMatch(/stroke="[^"]+"/);
      expect(svg, nom).not.toMatch(/<script|<image|href=/i);
    }
  });

  it('les icônes des modules en font partie', () => {
    for (const m of catalogueModules) expect(estNomIcone(m.icone)).toBe(true);
    expect(estNomIcone('inconnue')).toBe(false);
  });
});
