import { describe, expect, test } from 'vitest';
import { calculerIndicateurs, catalogueModules, estChampMonetaire, moduleParId, type Champ } from '../../core/catalogue';
import { colonnesTelephone, enteteCourt } from './colonnesTelephone';
import { baseIndicateurs, sousTitreListe } from './indicateurs';
import { FiltreIncremental, filtrerFiches, normaliserRecherche } from './recherche';
import { couleurStatut, motStatutCourt } from './statut';
import { titreFiche } from './titreFiche';
import { comparerValeurs, ordonnerParModification, trierAvecMemoire, trierFiches } from './tri';
import type { Fiche } from '../../core/store/fiche';

const monetaire = (c: Champ) => estChampMonetaire(c.cle, c.type);

describe('phone list columns', () => {
  test.each([
    ['module1', 'Réf.|Date|Statut'],
    ['module2', 'Réf.|Date|Statut'],
    ['module3', 'Matricule|Cotisation|Statut'],
    ['module4', 'Réf.|Date|Statut'],
    ['module5', 'Réf.|Montant|Statut'],
  ])('%s', (id, entetes) => {
    const m = moduleParId(id)!;
    expect(colonnesTelephone(m.colonnes, m.champs, monetaire).map(enteteCourt).join('|')).toBe(entetes);
  });

  const c = (cle: string, type: Champ['type'] = 'texte'): Champ => ({ cle, libelle: cle, type });
  const choix = (colonnes: string[], champs: Champ[]) => colonnesTelephone(colonnes, champs, monetaire).map((x) => x.cle);
  test.each([
    ['no status: three columns, money kept last', ['a', 'b', 'c', 'd', 'montant'], ['a', 'b', 'montant']],
    ['no status, no money', ['a', 'b', 'c', 'd'], ['a', 'b', 'c']],
    ['money with room', ['a', 'montant', 'statut'], ['a', 'montant', 'statut']],
    ['first column is never the money column', ['montant', 'b', 'statut'], ['montant', 'b', 'statut']],
    ['status only', ['a', 'statut'], ['a', 'statut']],
  ])('%s', (_, colonnes, attendu) => {
    const champs = colonnes.map((k) => c(k, k === 'statut' ? 'statut' : k === 'montant' ? 'montant' : 'texte'));
    expect(choix(colonnes, champs)).toEqual(attendu);
  });

  test.each([
    ['N° reçu / pièce', 'Réf.'],
    ['numéro de carte', 'Réf.'],
    ['REFERENCE', 'Réf.'],
    ['Date opération', 'Date'],
    ['Total dû', 'Montant'],
    ['Durée (min)', 'Durée'],
    ['Nom et prénom', 'Nom'],
    ['Nom membre', 'Nom membre'],
    ['Cotisation versée', 'Cotisation'],
    ['Tél. WhatsApp', 'Tél.'],
    ['De la paroisse voisine', 'De la paroisse voisine'],
  ])('heading of %s is %s', (libelle, attendu) => {
    expect(enteteCourt({ cle: 'x', libelle, type: 'texte' })).toBe(attendu);
  });
});

describe('statuses of the catalogue', () => {
  const attendus: Record<string, [string, string]> = {
    Tenue: ['Tenue', ''],
    Programmée: ['Programmée', ''],
    'En préparation': ['En préparation', 'orange'],
    Reportée: ['Reportée', ''],
    'En intercession': ['En intercession', ''],
    Urgent: ['Urgent', ''],
    'Exaucé / Témoignage': ['Exaucé', ''],
    Clôturé: ['Clos', 'gris'],
    Actif: ['Actif', 'vert'],
    Responsable: ['Responsable', ''],
    Nouveau: ['Nouveau', ''],
    'En déplacement': ['En déplacement', ''],
    Dispensé: ['Dispensé', ''],
    Planifié: ['Planifié', 'orange'],
    'Support imprimé': ['Support', ''],
    'À réviser': ['À réviser', ''],
    Validée: ['Validé', 'vert'],
    'Justificatif joint': ['Justificatif', ''],
    'En attente': ['En attente', 'orange'],
    Annulée: ['Annulé', 'rouge'],
  };
  const statuts = catalogueModules.flatMap((m) => m.champs.find((c) => c.type === 'statut')!.options!);
  test('every status is covered', () => expect([...statuts].sort()).toEqual(Object.keys(attendus).sort()));
  test.each(Object.entries(attendus))('%s', (statut, [mot, couleur]) => {
    expect([motStatutCourt(statut), couleurStatut(statut)]).toEqual([mot, couleur]);
  });

  test.each([
    ['Non conforme', 'Conforme'],
    ['En règle', 'Conforme'],
    ['Immobilisé', 'Réparation'],
    ['Sinistre declare', 'Déclaré'],
    ['Contribution versée', 'Versée'],
    ['Versé', 'Versé'],
    ['Soldé', 'Versé'],
    ['Résolu', 'Clos'],
    ['En service', 'Actif'],
    ['A valider', 'En attente'],
    ['Suivi médical', 'En cours'],
    ['Impayé', 'Retard'],
    ['Résilié', 'Annulé'],
    ['Réglé', 'Payé'],
    ['Approuvé', 'Validé'],
    ['Inactif', 'Inactif'],
    ['', '—'],
    ['Transfert-interparoissial', 'Transfert'],
    ['Un très long statut', 'Un très long statut'],
  ])('short word of %s is %s', (statut, mot) => {
    expect(motStatutCourt(statut)).toBe(mot);
  });

  test.each([
    ['Payé', 'vert'],
    ['Impayé', 'rouge'],
    ['En cours', 'orange'],
    ['Rejeté', 'rouge'],
    ['Archivé', 'gris'],
    ['Brouillon', ''],
  ])('colour of %s is %s', (statut, couleur) => {
    expect(couleurStatut(statut)).toBe(couleur);
  });
});

const fiche = (id: string, v: Record<string, unknown> = {}): Fiche => ({ id, ...v }) as Fiche;

describe('search and filter', () => {
  test('normalisation', () => {
    expect(normaliserRecherche('  Église SAINT-Éloi ')).toBe('eglise saint-eloi');
  });
  const fiches = [
    fiche('a1', { observations: 'Réunion à l’Église du quartier', statut: 'Tenue', modifie_le: '2026-12-01T08:00:00.000Z' }),
    fiche('b2', { observations: 'Visite', statut: 'Reportée', participants_presents: 64 }),
    fiche('c3', { observations: 'eglise', statut: 'Reportée' }),
  ];
  test.each([
    ['eglise', 'TOUS', ['a1', 'c3']],
    ['ÉGLISE', 'Reportée', ['c3']],
    ['', 'Reportée', ['b2', 'c3']],
    ['64', 'TOUS', ['b2']],
    ['2026-12-01t08', 'TOUS', ['a1']],
    ['b2', 'TOUS', ['b2']],
    ['  ', 'TOUS', ['a1', 'b2', 'c3']],
    ['introuvable', 'TOUS', []],
  ])('"%s" with filter %s', (recherche, filtre, ids) => {
    expect(filtrerFiches(fiches, recherche, filtre).map((f) => f.id)).toEqual(ids);
  });
});

describe('sort', () => {
  test.each([
    ['nombre', 5000, 10000],
    ['nombre', '', 1],
    ['nombre', '2 500', '10 000'],
    ['date', '31/12/2025', '01/01/2026'],
    ['date', '02/01/2026', '01/02/2026'],
    ['texte', 'éloi', 'Emmanuel'],
    ['texte', 'Abel', 'bernard'],
  ] as const)('%s: %s before %s', (genre, a, b) => {
    expect(comparerValeurs(a, b, genre)).toBeLessThan(0);
    expect(comparerValeurs(b, a, genre)).toBeGreaterThan(0);
  });

  test('module3 by paid contribution, ties keep the latest change first', () => {
    const fiches = ordonnerParModification([
      fiche('x', { montant_verse: 10000, modifie_le: '2026-01-01T00:00:00.000Z' }),
      fiche('y', { montant_verse: 5000, modifie_le: '2026-01-02T00:00:00.000Z' }),
      fiche('z', { montant_verse: 10000, modifie_le: '2026-01-03T00:00:00.000Z' }),
      fiche('w', { modifie_le: '2026-01-04T00:00:00.000Z' }),
    ]);
    expect(fiches.map((f) => f.id)).toEqual(['w', 'z', 'y', 'x']);
    expect(trierFiches(fiches, 'montant_verse', 'nombre', 'asc').map((f) => f.id)).toEqual(['w', 'y', 'z', 'x']);
    expect(trierFiches(fiches, 'montant_verse', 'nombre', 'desc').map((f) => f.id)).toEqual(['z', 'x', 'y', 'w']);
  });
});

describe('indicators and header', () => {
  const m1 = moduleParId('module1')!;
  const reelle = fiche('r', { montant_verse: 1000, statut: 'Tenue', est_exemple: false });
  const ex1 = fiche('ex-module1-1', { montant_verse: 18500, statut: 'Tenue', est_exemple: true });
  const ex2 = fiche('ex-module1-2', { montant_verse: 24000, statut: 'Programmée', est_exemple: true });
  const valeurs = (fiches: Fiche[]) => calculerIndicateurs(m1, baseIndicateurs(fiches)).map((i) => i.valeur);

  test('examples are left out while a real record is listed', () => {
    expect(valeurs([reelle, ex1, ex2])).toEqual([1000, 1, 1]);
    expect(valeurs([ex1, ex2])).toEqual([42500, 1, 2]);
    expect(valeurs([])).toEqual([0, 0, 0]);
  });

  test.each([
    [[], true, '0 élément'],
    [[reelle], true, '1 élément'],
    [[reelle, ex1], true, '2 éléments'],
    [[ex1, ex2], true, '2 éléments (exemples)'],
    [[ex1, ex2], false, '2 éléments (exemples) · Lecture seule'],
    [[], false, '0 élément · Lecture seule'],
  ])('header %#', (fiches, ecrire, attendu) => {
    expect(sousTitreListe(fiches, ecrire)).toBe(attendu);
  });
});

test.each([
  [{ id: 'abc', nom_complet: '  Frère Jean  ' }, 'Frère Jean'],
  [{ id: 'abc', nom_complet: ' ', numero: 7 }, '7'],
  [{ id: 'f1c2', code_reunion: 'REU-1' }, 'f1c2'],
])('titreFiche %#', (f, titre) => {
  expect(titreFiche(f)).toBe(titre);
});

describe('remembered sorts and filters give the plain results', () => {
  const fiches = ordonnerParModification(
    Array.from({ length: 60 }, (_, i) =>
      fiche(`f${i}`, { nom: ['Élodie', 'eloise', 'Abel', 'abel', 'Zoé'][i % 5], montant: (i * 7) % 4, modifie_le: `2026-01-01T00:00:${String(i).padStart(2, '0')}.000Z` }),
    ),
  );
  test.each([
    ['nom', 'texte'],
    ['montant', 'nombre'],
  ] as const)('%s', (cle, genre) => {
    for (const sens of ['asc', 'desc', 'asc', 'desc'] as const) {
      expect(trierAvecMemoire(fiches, cle, genre, sens).map((f) => f.id)).toEqual(trierFiches(fiches, cle, genre, sens).map((f) => f.id));
    }
  });

  test('typing on and erasing', () => {
    const filtre = new FiltreIncremental<Fiche>();
    for (const q of ['e', 'el', 'elo', 'el', 'l', 'lo', 'zo', '', 'abel', 'bel']) {
      expect(filtre.filtrer(fiches, q, 'TOUS')).toEqual(filtrerFiches(fiches, q, 'TOUS'));
    }
  });
});
