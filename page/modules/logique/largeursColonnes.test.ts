import { describe, expect, it } from 'vitest';
import {
  type BesoinColonne,
  besoinColonne,
  besoinsSousPlafond,
  debutsDistinctifs,
  largeurDeuxLignes,
  mesureParCaracteres,
  plafondPadding,
  repartirLargeurs,
} from './largeursColonnes';

// Every character 10 px wide, bold ones 12: widths can be counted by hand (plus the 2 px per text).
const mesure = mesureParCaracteres(() => 10);
const gras = mesureParCaracteres(() => 12);

describe('what tells rows apart', () => {
  it.each([
    [['Frère Clarisse Mbemba', 'Frère Clarisse Nkounkou', 'Frère Arsène Mabiala'], ['Frère Clarisse Mbemba', 'Frère Clarisse Nkounkou', 'Frère Arsène']],
    [['MBR-2026-001', 'MBR-2026-002'], ['MBR-2026-001', 'MBR-2026-002']],
    [['Sortie (Dépense / Aide)', 'Entrée (Offrande / Don)'], ['Sortie', 'Entrée']],
    [['Paix', 'Paix foyer', 'Paix foyer'], ['Paix', 'Paix foyer']],
  ])('%j → %j', (valeurs, attendus) => {
    const d = debutsDistinctifs(valeurs);
    expect([...new Set(valeurs)].map((v) => d.get(v))).toEqual(attendus);
  });

  it('a badge needs its first letters, not its whole first word', () => {
    const d = debutsDistinctifs(['Programmée', 'Planifié', 'Tenue'], false, 5);
    expect([d.get('Programmée'), d.get('Planifié'), d.get('Tenue')]).toEqual(['Progr', 'Plani', 'Tenue']);
  });
});

describe('two lines', () => {
  it('breaks at spaces and after hyphens, at the most even place', () => {
    expect(largeurDeuxLignes('Frère Clarisse Nkounkou', mesure)).toBe(mesure('Frère Clarisse'));
    expect(largeurDeuxLignes('MEM-2026-1234', mesure)).toBe(mesure('MEM-2026-'));
    expect(largeurDeuxLignes('Participants', mesure)).toBe(mesure('Participants'));
  });
});

describe('column needs', () => {
  const colonne = (sorte: 'entier' | 'nom' | 'texte' | 'badge', valeurs: string[], entete = 'Nom') => ({ entete, valeurs, sorte, marge: 20 });

  it('a reference, a date or an amount is never narrowed: its longest text plus the padding', () => {
    const b = besoinColonne(colonne('entier', ['MBR-2026-001', 'MBR-2026-040']), mesure, gras);
    expect(b).toEqual({ minimum: 122 + 20, minimumTrie: 122 + 20, naturel: 142 });
  });

  it('two lookalike names keep what tells them apart; the sort mark stays with the last word', () => {
    const b = besoinColonne(colonne('nom', ['Frère Clarisse Mbemba', 'Frère Clarisse Nkounkou'], 'Nom et prénom'), mesure, gras);
    expect(b.minimum).toBe(mesure('Frère Clarisse') + 20);
    expect(b.minimumTrie).toBe(Math.max(mesure('Frère Clarisse'), gras('prénom [Z-A]')) + 20);
    expect(b.naturel).toBe(mesure('Frère Clarisse Nkounkou') + 20);
  });

  it('a heading word is never cut: "Participants" over two-digit numbers', () => {
    expect(besoinColonne(colonne('entier', ['42', '7'], 'Participants'), mesure, gras).minimum).toBe(gras('Participants') + 20);
  });

  it('an example badge above the reference widens it only when wider than the reference', () => {
    expect(besoinColonne({ ...colonne('entier', ['A-1']), badgeAuDessus: 80 }, mesure, gras).minimum).toBe(100);
  });
});

describe('sharing the width', () => {
  const b = (minimum: number, naturel: number): BesoinColonne => ({ minimum, minimumTrie: minimum + 30, naturel });

  it.each([
    ['natural widths fit: the rest shared in proportion', [b(50, 100), b(50, 300)], 800, [200, 600]],
    ['between: minimums plus what each still lacks', [b(50, 100), b(50, 300)], 250, [75, 175]],
    ['too narrow: the minimums, the frame scrolls', [b(50, 100), b(50, 300)], 60, [50, 50]],
    ['the sorted column gets its mark’s room', [b(50, 50), b(50, 50)], 0, [80, 50]],
  ])('%s', (_, besoins, disponible, attendu) => {
    const trie = attendu[0] === 80 ? 0 : -1;
    expect(repartirLargeurs(besoins, disponible as number, trie)).toEqual(attendu);
  });
});

describe('padding gives way before the texts', () => {
  const b = (minimum: number): BesoinColonne => ({ minimum, minimumTrie: minimum + 30, naturel: minimum + 100 });
  // Three columns of 100 px each, 12 px of padding on each side of their texts.
  const trois = [b(100), b(100), b(100)];

  it.each([
    ['the minimums fit: padding untouched', 300, -1, null],
    ['10 px short: padding down to 10', 290, -1, 10],
    ['the sorted column counts with its mark', 310, 0, 8],
    ['far too narrow: the tightest padding, the frame scrolls', 100, -1, 4],
  ])('%s', (_, disponible, trie, attendu) => {
    expect(plafondPadding(trois, [12, 12, 12], disponible as number, trie as number)).toBe(attendu);
  });

  it('only paddings above the cap shrink, and the widths then fit the frame', () => {
    const plafond = plafondPadding(trois, [12, 6, 12], 280);
    expect(plafond).toBe(7);
    const serres = besoinsSousPlafond(trois, [12, 6, 12], plafond);
    expect(serres.map((x) => x.minimum)).toEqual([90, 100, 90]);
    expect(repartirLargeurs(serres, 280).reduce((s, l) => s + l, 0)).toBeLessThanOrEqual(280);
  });
});
