import { describe, expect, it } from 'vitest';
import type { StockageSimple } from '../../core/stockage/stockage';
import { lireTheme, enregistrerTheme, lireThemeCompte } from './theme';
import { affichageParDefaut, enregistrerAffichage, lireAffichage, normaliserAffichage } from './affichageFormulaire';
import { champOuvreClavier, clavierOuvert, disposition, estDispositionTelephone } from './disposition';
import { tailleAjustee } from './ajusterTaillePolice';
import { delaiDepasse, LIMITE_PROPRIETAIRE_MS } from './inactivite';

function memoire(initial: Record<string, string> = {}): StockageSimple & { donnees: Record<string, string> } {
  const donnees = { ...initial };
  return {
    donnees,
    getItem: (c) => (c in donnees ? donnees[c] : null),
    setItem: (c, v) => {
      donnees[c] = v;
    },
    removeItem: (c) => {
      delete donnees[c];
    },
  };
}

const enPanne: StockageSimple = {
  getItem: () => {
    throw new Error('SecurityError');
  },
  setItem: () => {
    throw new Error('QuotaExceededError');
  },
  removeItem: () => {
    throw new Error('SecurityError');
  },
};

describe('thème', () => {
  it.each([
    [{ 'talvor-theme': 'sombre' }, undefined, 'sombre'],
    [{ 'talvor-theme': 'bleu', 'talvor-theme-u1': 'sombre' }, 'u1', 'sombre'],
    [{ 'talvor-theme': 'clair', 'talvor-theme-u1': 'sombre' }, 'u1', 'clair'],
    [{ 'talvor-theme-u1': 'sombre' }, undefined, 'clair'],
    [{}, 'u1', 'clair'],
  ] as const)('stockage %j, compte %s → %s', (init, compte, attendu) => {
    expect(lireTheme(memoire(init), compte)).toBe(attendu);
  });

  it('écrit le thème de l’appareil et celui du compte', () => {
    const s = memoire();
    enregistrerTheme(s, 'sombre', 'u1');
    expect(s.donnees).toEqual({ 'talvor-theme': 'sombre', 'talvor-theme-u1': 'sombre' });
    expect(lireThemeCompte(s, 'u1')).toBe('sombre');
  });

  it('un stockage indisponible donne le thème clair et n’arrête rien', () => {
    expect(lireTheme(enPanne, 'u1')).toBe('clair');
    expect(() => enregistrerTheme(enPanne, 'sombre', 'u1')).not.toThrow();
    expect(lireTheme(null)).toBe('clair');
  });
});

describe('affichage des formulaires', () => {
  it('valeurs par défaut de chaque disposition', () => {
    expect(affichageParDefaut(false)).toMatchObject({ hauteurChampPx: 44, espacementLibellePx: 8, versionSchema: 2 });
    expect(affichageParDefaut(true)).toMatchObject({ hauteurChampPx: 40, espacementLibellePx: 2, versionSchema: 2 });
  });

  it.each([
    [{ hauteurChampPx: 99, espacementLibellePx: -5 }, 56, 2],
    [{ hauteurChampPx: 10, espacementLibellePx: 40 }, 40, 16],
    [{ hauteurChampPx: '48', espacementLibellePx: 'x' }, 48, 8],
    [{ hauteurChampPx: 47.6 }, 48, 8],
    ['pas un objet', 44, 8],
  ])('%j est borné à %i / %i', (brut, h, e) => {
    const r = normaliserAffichage(brut, false);
    expect([r.hauteurChampPx, r.espacementLibellePx]).toEqual([h, e]);
  });

  it('lit le compte, puis l’appareil, puis les défauts, par disposition', () => {
    const s = memoire({
      'talvor-form-affichage': JSON.stringify({ hauteurChampPx: 50, espacementLibellePx: 10 }),
      'talvor-form-affichage-android-u1': JSON.stringify({ hauteurChampPx: 52, espacementLibellePx: 4 }),
      'talvor-form-affichage-u2': '{cassé',
    });
    expect(lireAffichage(s, false).hauteurChampPx).toBe(50);
    expect(lireAffichage(s, false, 'u1').hauteurChampPx).toBe(50);
    expect(lireAffichage(s, false, 'u2').hauteurChampPx).toBe(50);
    expect(lireAffichage(s, true, 'u1').hauteurChampPx).toBe(52);
    expect(lireAffichage(s, true).hauteurChampPx).toBe(40);
    expect(lireAffichage(enPanne, true, 'u1').hauteurChampPx).toBe(40);
  });

  it('enregistre sous la clé de la disposition et du compte', () => {
    const s = memoire();
    enregistrerAffichage(s, true, { hauteurChampPx: 70, espacementLibellePx: 3, personnaliseParUtilisateur: true, versionSchema: 2 }, 'u1');
    expect(JSON.parse(s.donnees['talvor-form-affichage-android-u1'])).toEqual({
      hauteurChampPx: 56,
      espacementLibellePx: 3,
      personnaliseParUtilisateur: true,
      versionSchema: 2,
    });
    expect(s.donnees['talvor-form-affichage-android']).toBeDefined();
    expect(() => enregistrerAffichage(enPanne, false, affichageParDefaut(false), 'u1')).not.toThrow();
  });
});

describe('disposition', () => {
  it.each([
    [639, 800, false, 'telephone'],
    [640, 800, false, 'tablette'],
    [1023, 800, false, 'tablette'],
    [1024, 700, false, 'bureau'],
    [900, 480, true, 'telephone'],
    [900, 480, false, 'tablette'],
    [921, 480, true, 'tablette'],
    [900, 501, true, 'tablette'],
    [360, 640, true, 'telephone'],
  ] as const)('%i × %i, pointeur grossier %s → %s', (l, h, g, attendu) => {
    expect(disposition(l, h, g)).toBe(attendu);
    expect(estDispositionTelephone(l, h, g)).toBe(attendu === 'telephone');
  });

  it.each([
    [{ tagName: 'INPUT', type: 'text' }, true],
    [{ tagName: 'input', type: 'password' }, true],
    [{ tagName: 'TEXTAREA' }, true],
    [{ tagName: 'SELECT' }, true],
    [{ tagName: 'INPUT', type: 'checkbox' }, false],
    [{ tagName: 'INPUT', type: 'range' }, false],
    [{ tagName: 'INPUT', type: 'file' }, false],
    [{ tagName: 'BUTTON' }, false],
  ])('%j ouvre le clavier : %s', (el, attendu) => {
    expect(champOuvreClavier(el)).toBe(attendu);
  });

  it('clavier ouvert : viewport réduit ou champ de saisie, jamais à partir de 640 px', () => {
    expect(clavierOuvert(360, 400, 640, null)).toBe(true);
    expect(clavierOuvert(360, 600, 640, null)).toBe(false);
    expect(clavierOuvert(360, 640, 640, { tagName: 'INPUT' })).toBe(true);
    expect(clavierOuvert(640, 300, 640, { tagName: 'INPUT' })).toBe(false);
  });
});

describe('ajustement de la taille du titre', () => {
  const mesure = (taille: number) => taille * 10;
  it('garde la taille maximale quand le texte tient, sinon la plus grande qui tient', () => {
    expect(tailleAjustee(mesure, 200, 10, 16.5)).toBe(16.5);
    expect(tailleAjustee(mesure, 130, 10, 16.5)).toBeLessThanOrEqual(13);
    expect(tailleAjustee(mesure, 130, 10, 16.5)).toBeGreaterThanOrEqual(12.5);
    expect(tailleAjustee(mesure, 50, 10, 16.5)).toBe(10);
  });
});

describe('inactivité', () => {
  it('verrouille à 15 minutes pile, pas avant', () => {
    expect(delaiDepasse(0, LIMITE_PROPRIETAIRE_MS - 1, LIMITE_PROPRIETAIRE_MS)).toBe(false);
    expect(delaiDepasse(0, LIMITE_PROPRIETAIRE_MS, LIMITE_PROPRIETAIRE_MS)).toBe(true);
  });
});
