import { describe, expect, it } from 'vitest';
import { catalogueModules, moduleParId } from './catalogue';
import { calculerIndicateurs } from './indicateurs';
import type { IdModule, ValeursEnregistrement } from './types';

const valeurs = (id: IdModule, enregistrements: ValeursEnregistrement[]) =>
  Object.fromEntries(calculerIndicateurs(moduleParId(id)!, enregistrements).map((i) => [i.libelle, i.valeur]));

describe('indicateurs', () => {
  it('libellés et drapeaux monétaires', () => {
    expect(
      catalogueModules.map((m) => m.indicateurs.map((i) => `${i.libelle}${i.estMontant ? ' [montant]' : ''}`)),
    ).toEqual([
      ['Total encaissé [montant]', 'Réunions (Tenue)', 'Total réunions'],
      ['Intercession (En intercession)', 'Total intercession'],
      ['Total encaissé [montant]', 'Reste à recouvrer [montant]', 'Membres (Actif)', 'Total membres'],
      ['Enseignements (Dispensé)', 'Total enseignements'],
      ['Total entrées [montant]', 'Total sorties [montant]', 'Solde net [montant]', 'Caisse (Validée)'],
    ]);
  });

  it('sur une liste vide, tout vaut zéro', () => {
    for (const m of catalogueModules) {
      for (const i of calculerIndicateurs(m, [])) expect(i.valeur).toBe(0);
    }
  });

  it('sur les exemples', () => {
    expect(catalogueModules.map((m) => calculerIndicateurs(m, m.exemples).map((i) => i.valeur))).toEqual([
      [42500, 1, 2],
      [1, 2],
      [15000, 5000, 1, 2],
      [1, 2],
      [18500, 10000, 8500, 1],
    ]);
  });

  it('module1 : une réunion « Annulée » sort du total encaissé mais reste comptée', () => {
    expect(
      valeurs('module1', [
        { montant_verse: 18500, statut: 'Tenue' },
        { montant_verse: '6 000', statut: 'Programmée' },
        { montant_verse: 99999, statut: 'Annulée' },
        { statut: 'Tenue' },
        { montant_verse: 'n/a', statut: 'Reportée' },
      ]),
    ).toEqual({ 'Total encaissé': 24500, 'Réunions (Tenue)': 2, 'Total réunions': 5 });
  });

  it('module3 : total encaissé et reste à recouvrer sans les fiches annulées', () => {
    expect(
      valeurs('module3', [
        { montant_verse: 10000, reste_a_payer: 0, statut: 'Responsable' },
        { montant_verse: 5000, reste_a_payer: 5000, statut: 'Actif' },
        { montant_verse: 2000, reste_a_payer: 8000, statut: 'Annulée' },
        { montant_verse: 1000, reste_a_payer: 4000, statut: 'annulée' }, // only the exact status cancels
      ]),
    ).toEqual({ 'Total encaissé': 16000, 'Reste à recouvrer': 9000, 'Membres (Actif)': 1, 'Total membres': 4 });
  });

  it('modules 2 et 4 : comptes par statut', () => {
    expect(
      valeurs('module2', [{ statut: 'En intercession' }, { statut: 'Urgent' }, { statut: 'En intercession' }, {}]),
    ).toEqual({ 'Intercession (En intercession)': 2, 'Total intercession': 4 });
    expect(valeurs('module4', [{ statut: 'Dispensé' }, { statut: 'Planifié' }])).toEqual({
      'Enseignements (Dispensé)': 1,
      'Total enseignements': 2,
    });
  });

  it.each<[string, ValeursEnregistrement[], Record<string, number>]>([
    [
      'entrées, sorties et annulations',
      [
        { type_mouvement: 'Entrée (Offrande / Don)', montant_mvt: 18500, statut: 'Validée' },
        { type_mouvement: 'Sortie (Dépense / Aide)', montant_mvt: 10000, statut: 'Justificatif joint' },
        { type_mouvement: 'Entrée (Offrande / Don)', montant_mvt: 50000, statut: 'Annulée' },
        { type_mouvement: 'Sortie (Dépense / Aide)', montant_mvt: 7000, statut: 'Annulée' },
      ],
      { 'Total entrées': 18500, 'Total sorties': 10000, 'Solde net': 8500, 'Caisse (Validée)': 1 },
    ],
    [
      'le sens « entr » en toute casse ; tout autre texte est une sortie',
      [
        { type_mouvement: 'ENTRÉE', montant_mvt: 1000, statut: 'Validée' },
        { type_mouvement: 'rentrée de fonds', montant_mvt: 2000, statut: 'En attente' },
        { type_mouvement: 'Don', montant_mvt: 300, statut: 'Validée' },
        { type_mouvement: '', montant_mvt: 400, statut: 'Validée' },
        { montant_mvt: 500, statut: 'Validée' },
      ],
      { 'Total entrées': 3000, 'Total sorties': 1200, 'Solde net': 1800, 'Caisse (Validée)': 4 },
    ],
    [
      'montants en texte, vides ou illisibles',
      [
        { type_mouvement: 'Entrée (Offrande / Don)', montant_mvt: '25 000', statut: 'Validée' },
        { type_mouvement: 'Sortie (Dépense / Aide)', montant_mvt: '', statut: 'Validée' },
        { type_mouvement: 'Sortie (Dépense / Aide)', montant_mvt: 'abc', statut: 'Validée' },
        { type_mouvement: 'Sortie (Dépense / Aide)', montant_mvt: 30000, statut: 'En attente' },
      ],
      { 'Total entrées': 25000, 'Total sorties': 30000, 'Solde net': -5000, 'Caisse (Validée)': 3 },
    ],
  ])('module5 : %s', (_cas, enregistrements, attendu) => {
    expect(valeurs('module5', enregistrements)).toEqual(attendu);
  });
});
