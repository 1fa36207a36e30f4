import { describe, expect, test } from 'vitest';
import { catalogueModules, libellesOptimises, moduleParId, type Champ } from '../../core/catalogue';
import { colonnesMobile } from './colonnesMobile';
import { profilLargeurChamp } from './largeurChamp';
import { repartirPourcentages } from './pourcentages';
import { rangeesFormulaire } from './rangees';

const rangeesDe = (id: string) =>
  rangeesFormulaire(moduleParId(id)!.champs).map((r) => r.map((c) => `${c.champ.cle} ${c.pct}`));

describe('rangeesFormulaire on the five forms', () => {
  test.each([
    [
      'module1',
      [
        ['code_reunion 22', 'date_reunion 22', 'type_rencontre 22', 'conducteur_louange 34'],
        ['theme_rencontre 45', 'participants_presents 11', 'montant_verse 22', 'statut 22'],
        ['observations 100'],
      ],
    ],
    [
      'module2',
      [
        ['code_sujet 20', 'date_depot 20', 'demandeur_nom 30', 'categorie_priere 30'],
        ['sentinelle_assignee 40', 'jours_jeune 20', 'statut 40'],
        ['observations 100'],
      ],
    ],
    [
      // The lone status row borrows the last field of the full row above it.
      'module3',
      [
        ['code_membre 20', 'date_adhesion 20', 'nom_complet 40', 'telephone 20'],
        ['commission_service 43', 'montant_attendu 29', 'montant_verse 28'],
        ['reste_a_payer 50', 'statut 50'],
        ['observations 100'],
      ],
    ],
    [
      'module4',
      [
        ['code_enseignement 29', 'date_enseignement 28', 'orateur_biblique 43'],
        ['intitule_theme 45', 'reference_biblique 22', 'duree_minutes 11', 'statut 22'],
        ['observations 100'],
      ],
    ],
    [
      'module5',
      [
        ['numero_piece 22', 'date_mouvement 22', 'type_mouvement 22', 'categorie_caisse 34'],
        ['beneficiaire_donateur 40', 'montant_mvt 20', 'mode_paiement 20', 'statut 20'],
        ['observations 100'],
      ],
    ],
  ])('%s', (id, attendu) => {
    expect(rangeesDe(id)).toEqual(attendu);
  });

  test('every row of every form sums to 100 %', () => {
    for (const m of catalogueModules) {
      for (const r of rangeesFormulaire(m.champs)) expect(r.reduce((s, c) => s + c.pct, 0)).toBe(100);
    }
  });
});

describe('profilLargeurChamp', () => {
  const profils = Object.fromEntries(
    catalogueModules.flatMap((m) => m.champs.map((c) => [`${m.id}.${c.cle}`, profilLargeurChamp(c).profil])),
  );
  test('catalogue fields', () => {
    expect(profils).toMatchObject({
      'module1.code_reunion': 'modere',
      'module1.conducteur_louange': 'genereux',
      'module1.theme_rencontre': 'etendu',
      'module1.participants_presents': 'compact',
      'module1.montant_verse': 'modere',
      'module1.observations': 'pleine_largeur',
      'module2.categorie_priere': 'genereux',
      'module2.sentinelle_assignee': 'modere',
      'module2.jours_jeune': 'compact',
      'module3.nom_complet': 'etendu',
      'module3.telephone': 'modere',
      'module3.commission_service': 'genereux',
      'module3.reste_a_payer': 'modere',
      'module4.intitule_theme': 'etendu',
      'module4.reference_biblique': 'modere',
      'module4.duree_minutes': 'compact',
      'module5.type_mouvement': 'modere',
      'module5.beneficiaire_donateur': 'etendu',
      'module5.mode_paiement': 'modere',
    });
  });

  const champ = (c: Partial<Champ>): Champ => ({ cle: 'x', libelle: 'X', type: 'texte', ...c });
  test.each([
    [champ({ cle: 'programme_detail' }), 'pleine_largeur', 100],
    [champ({ cle: 'nb_enfants', type: 'texte' }), 'compact', 10],
    [champ({ cle: 'annee_naissance', libelle: 'Âge du membre' }), 'compact', 10],
    [champ({ cle: 'temoignage', libelle: 'Témoignage' }), 'genereux', 30],
    [champ({ cle: 'kilometrage', type: 'entier' }), 'modere', 20],
    [champ({ cle: 'montant_prevu', type: 'entier' }), 'genereux', 30],
    [champ({ cle: 'num', court: false }), 'modere', 20],
    [champ({ cle: 'choix', type: 'select', options: ['Une option bien plus longue que 24'] }), 'genereux', 30],
    [champ({ cle: 'lieu_culte', type: 'select', options: ['A'] }), 'genereux', 30],
    [champ({ cle: 'paroisse', libelle: 'Adresse paroisse' }), 'genereux', 30],
    [champ({ cle: 'contact', libelle: 'Téléphone contact' }), 'modere', 20],
    [champ({ cle: 'pasteur', libelle: 'Nom complet du pasteur' }), 'etendu', 40],
    [champ({ cle: 'divers', court: true }), 'modere', 20],
    [champ({ cle: 'divers' }), 'genereux', 30],
  ])('%o → %s', (c, profil, poids) => {
    expect(profilLargeurChamp(c)).toEqual({ profil, poids });
  });
});

describe('repartirPourcentages', () => {
  test.each([
    ['one field', [30], [100]],
    ['no weight: equal shares, rest to the first', [0, 0, 0], [34, 33, 33]],
    ['sum of exactly 100 kept', [20, 20, 30, 30], [20, 20, 30, 30]],
    ['rest to the largest fractions', [20, 20, 20, 30], [22, 22, 22, 34]],
    ['fraction ties go to the larger weight', [30, 20, 20], [43, 29, 28]],
    ['fraction and weight ties go to the earlier field', [10, 10, 10], [34, 33, 33]],
    ['minimum 10, excess taken from the largest shares', [1, 99, 99], [10, 45, 45]],
    ['minimum 10 on a row made wider by a pulled-up field', [10, 40, 30, 30], [10, 36, 27, 27]],
  ])('%s', (_, poids, attendu) => {
    expect(repartirPourcentages(poids)).toEqual(attendu);
  });
});

describe('colonnesMobile', () => {
  const groupes = (id: string) => {
    const m = moduleParId(id)!;
    const p = libellesOptimises(m.champs);
    return colonnesMobile(m.champs.map((c) => ({ ...c, ...p[c.cle] }))).map((g) => `${g.colonne}:${g.cles.join('+')}`);
  };
  test.each([
    [
      'module1',
      ['demi:code_reunion+date_reunion', 'plein:type_rencontre', 'plein:conducteur_louange', 'plein:theme_rencontre',
        'plein:participants_presents', 'plein:montant_verse', 'plein:statut', 'plein:observations'],
    ],
    [
      'module2',
      ['demi:code_sujet+date_depot', 'plein:demandeur_nom', 'demi:categorie_priere+sentinelle_assignee',
        'demi:jours_jeune+statut', 'plein:observations'],
    ],
    [
      'module5',
      ['demi:numero_piece+date_mouvement', 'demi:type_mouvement+categorie_caisse', 'plein:beneficiaire_donateur',
        'plein:montant_mvt', 'demi:mode_paiement+statut', 'plein:observations'],
    ],
  ])('%s', (id, attendu) => {
    expect(groupes(id)).toEqual(attendu);
  });

  const f = (cle: string, type: string, demi = true, tiers = true) => ({
    cle, libelle: cle, type: type as Champ['type'], compatibleDemiColonne: demi, compatibleTiersColonne: tiers,
  });
  test.each([
    ['three numbers of one type', [f('a', 'entier'), f('b', 'entier'), f('c', 'entier')], ['tiers:a+b+c']],
    ['mixed types in a share triple', [f('pct_a', 'entier'), f('pct_b', 'montant'), f('pourcent_c', 'calcule')], ['tiers:pct_a+pct_b+pourcent_c']],
    ['category triple', [f('cat_a_x', 'entier'), f('cat_c', 'montant'), f('cat_b', 'calcule')], ['tiers:cat_a_x+cat_c+cat_b']],
    ['mixed types pair up instead', [f('a', 'entier'), f('b', 'montant'), f('c', 'entier')], ['demi:a+b', 'plein:c']],
    ['a waiting field blocks a triple', [f('t', 'date', true, false), f('a', 'entier'), f('b', 'entier'), f('c', 'entier')], ['demi:t+a', 'demi:b+c']],
    ['a wide field sends the waiting one to a full row', [f('a', 'date', true, false), f('n', 'texte', false, false), f('b', 'date', true, false)], ['plein:a', 'plein:n', 'plein:b']],
  ])('%s', (_, champs, attendu) => {
    expect(colonnesMobile(champs).map((g) => `${g.colonne}:${g.cles.join('+')}`)).toEqual(attendu);
  });
});
