import { afterEach, describe, expect, it, vi } from 'vitest';
import { validerDateFr } from '../dates';
import {
  catalogueModules,
  champParCle,
  idsModules,
  moduleParId,
  moduleParTable,
  modulesParId,
  tablesModules,
} from './catalogue';
import { appliquerChampsCalcules, referenceAutomatique, resteAPayer, valeursParDefaut } from './valeurs';

describe('structure du catalogue', () => {
  it('cinq modules dans l’ordre, avec leurs tables', () => {
    expect(idsModules).toEqual(['module1', 'module2', 'module3', 'module4', 'module5']);
    expect(tablesModules).toEqual([
      'reunions_priere',
      'sujets_intercession',
      'membres_groupe',
      'enseignements_bibliques',
      'caisse_velisa',
    ]);
    expect(catalogueModules.map((m) => [m.nomCourt, m.icone])).toEqual([
      ['Réunions', 'calendrier'],
      ['Intercession', 'dossier'],
      ['Membres', 'equipe'],
      ['Enseignements', 'formation'],
      ['Caisse', 'banque'],
    ]);
  });

  it.each(catalogueModules.map((m) => [m.id, m] as const))('%s est cohérent', (_id, m) => {
    const cles = m.champs.map((c) => c.cle);
    expect(new Set(cles).size).toBe(cles.length);
    expect(m.colonnes).toHaveLength(6);
    for (const col of m.colonnes) expect(cles).toContain(col);
    expect(m.colonnes[0]).toBe(m.champs[0].cle);
    expect(m.champs[0].auto).toBeTypeOf('function');
    expect(m.champs[1].type).toBe('date');
    expect(cles).toContain(m.triDefaut.colonne);
    const statuts = m.champs.filter((c) => c.type === 'statut');
    expect(statuts.map((c) => c.cle)).toEqual(['statut']);
    for (const c of m.champs) {
      if (c.type === 'select' || c.type === 'statut') expect(c.options?.length).toBeGreaterThan(0);
      if (c.type === 'calcule') expect(c.calcule).toBeTypeOf('function');
    }
    expect(m.champs.at(-1)).toMatchObject({ cle: 'observations', type: 'textarea' });
    expect(m.champs.at(-1)?.obligatoire).toBeFalsy();
    expect(m.documents).toHaveLength(1);
    expect(m.documents[0]).toMatchObject({ format: 'A4', signable: true });
    expect(m.parametres).toEqual([]);
    expect(modulesParId[m.id]).toBe(m);
    expect(moduleParTable(m.table)).toBe(m);
  });

  it('recherche par identifiant', () => {
    expect(moduleParId('module3')?.nom).toBe('Membres, Intercesseurs & Ministères');
    expect(moduleParId('module6')).toBeUndefined();
    expect(moduleParId('toString')).toBeUndefined();
    expect(moduleParTable('comptes')).toBeUndefined();
  });

  it('tris par défaut', () => {
    expect(catalogueModules.map((m) => `${m.triDefaut.colonne} ${m.triDefaut.sens}`)).toEqual([
      'date_reunion desc',
      'date_depot desc',
      'nom_complet asc',
      'date_enseignement desc',
      'date_mouvement desc',
    ]);
  });
});

describe('références automatiques', () => {
  it.each([
    ['REU', 1795000004821, 'REU-2026-4821'],
    ['CAI', 1795000000042, 'CAI-2026-0042'],
  ])('%s à %i ms', (prefixe, ms, attendu) => {
    expect(referenceAutomatique(prefixe, new Date(ms))).toBe(attendu);
  });
});

describe('valeursParDefaut', () => {
  afterEach(() => vi.useRealTimers());

  it.each([
    [
      'module1',
      'REU',
      {
        date_reunion: '29/11/2026',
        type_rencontre: 'Prière hebdomadaire',
        statut: 'Tenue',
        participants_presents: '',
        montant_verse: '',
        conducteur_louange: '',
        observations: '',
      },
    ],
    [
      'module2',
      'SUJ',
      { date_depot: '29/11/2026', categorie_priere: 'Guérison malade', statut: 'En intercession', jours_jeune: '' },
    ],
    [
      'module3',
      'MEM',
      { date_adhesion: '29/11/2026', commission_service: 'Intercession', statut: 'Actif', reste_a_payer: '' },
    ],
    ['module4', 'ENS', { date_enseignement: '29/11/2026', statut: 'Dispensé', duree_minutes: '' }],
    [
      'module5',
      'CAI',
      {
        date_mouvement: '29/11/2026',
        type_mouvement: 'Entrée (Offrande / Don)',
        categorie_caisse: 'Offrande réunion',
        mode_paiement: 'Espèces',
        statut: 'Validée',
        montant_mvt: '',
      },
    ],
  ] as const)('%s', (id, prefixe, attendu) => {
    vi.useFakeTimers();
    vi.setSystemTime(new Date(2026, 10, 29, 9, 30, 0, 0));
    const m = moduleParId(id)!;
    const valeurs = valeursParDefaut(m);
    expect(Object.keys(valeurs)).toEqual(m.champs.map((c) => c.cle));
    expect(valeurs).toMatchObject(attendu);
    expect(valeurs[m.champs[0].cle]).toBe(`${prefixe}-2026-${String(Date.now()).slice(-4)}`);
  });
});

describe('champ calculé reste_a_payer', () => {
  it.each<[unknown, unknown, number]>([
    [10000, 5000, 5000],
    [10000, 10000, 0],
    [10000, 15000, 0],
    ['12 000', '2 000', 10000],
    ['', '', 0],
    [undefined, 3000, 0],
    ['abc', 100, 0],
    [7500, 'rien', 7500],
  ])('attendu %j, versé %j → %i', (attendu, verse, reste) => {
    expect(resteAPayer({ montant_attendu: attendu, montant_verse: verse })).toBe(reste);
  });

  it('est recalculé sur les valeurs, une valeur périmée remplacée', () => {
    const m = moduleParId('module3')!;
    const valeurs = appliquerChampsCalcules(m, { montant_attendu: 10000, montant_verse: 2500, reste_a_payer: 99 });
    expect(valeurs.reste_a_payer).toBe(7500);
  });
});

describe('exemples', () => {
  it('deux par module, dix en tout', () => {
    expect(catalogueModules.map((m) => m.exemples.length)).toEqual([2, 2, 2, 2, 2]);
  });

  it.each(catalogueModules.flatMap((m) => m.exemples.map((e, i) => [m.id, i + 1, m, e] as const)))(
    '%s exemple %i est une fiche valide',
    (_id, _n, m, exemple) => {
      expect(Object.keys(exemple).sort()).toEqual(m.champs.map((c) => c.cle).sort());
      for (const c of m.champs) {
        const v = exemple[c.cle];
        if (c.obligatoire) expect(String(v).trim()).not.toBe('');
        if (c.type === 'date') expect(validerDateFr(String(v)).valide).toBe(true);
        if (c.type === 'select' || c.type === 'statut') expect(c.options).toContain(v);
        if (c.type === 'entier' || c.type === 'montant' || c.type === 'calcule') {
          expect(typeof v).toBe('number');
          expect(v as number).toBeGreaterThanOrEqual(0);
        }
      }
    },
  );

  it('références et valeurs remarquables', () => {
    expect(catalogueModules.map((m) => m.exemples.map((e) => e[m.champs[0].cle]))).toEqual([
      ['VXQ-REU-001', 'VXQ-REU-002'],
      ['INT-2026-01', 'INT-2026-02'],
      ['MBR-VXQ-01', 'MBR-VXQ-02'],
      ['ENS-VXQ-01', 'ENS-VXQ-02'],
      ['CAI-VXQ-01', 'CAI-VXQ-02'],
    ]);
    const membres = moduleParId('module3')!;
    expect(membres.exemples.map((e) => e.reste_a_payer)).toEqual([0, 5000]);
    for (const e of membres.exemples) expect(String(e.telephone)).toMatch(/^\+242 0\d( \d{2,3})+$/);
    expect(champParCle(membres, 'reste_a_payer')?.type).toBe('calcule');
  });
});
