// @vitest-environment jsdom
import { beforeEach, describe, expect, test } from 'vitest';
import { estChampMonetaire, formaterValeurChamp, moduleParId, validerDateFr, type Champ } from '../../core/catalogue';
import { cleBrouillonModule } from '../../core/stockage/cles';
import { ecrireBrouillon, effacerBrouillon, lireBrouillon, valeursNouveauFormulaire } from './brouillon';
import { resumeWhatsApp } from './resumeWhatsApp';
import { validerValeurs } from './validation';

describe('validerValeurs', () => {
  const m1 = moduleParId('module1')!;
  const m3 = moduleParId('module3')!;
  const valide1 = {
    code_reunion: 'REU-2026-0001', date_reunion: '29/11/2026', type_rencontre: 'Prière hebdomadaire',
    conducteur_louange: 'Frère Paul', theme_rencontre: 'Psaume 23', participants_presents: 12, montant_verse: 0,
    statut: 'Tenue', observations: '',
  };
  test.each([
    ['valid', m1, valide1, {}],
    ['negative offering', m1, { ...valide1, montant_verse: -500 }, { montant_verse: 'Le champ « Offrande collectée » ne peut pas être négatif.' }],
    ['30/02/2026', m1, { ...valide1, date_reunion: '30/02/2026' }, { date_reunion: "La date 30/02/2026 n'existe pas dans le calendrier." }],
    ['unfinished date', m1, { ...valide1, date_reunion: '29/11' }, { date_reunion: 'Format attendu : JJ/MM/AAAA (ex. 20/11/2026).' }],
    ['blank required text', m1, { ...valide1, theme_rencontre: '   ' }, { theme_rencontre: 'Le champ « Thème & passage » est obligatoire.' }],
    ['one error per field: required wins over date', m1, { ...valide1, date_reunion: '' }, { date_reunion: 'Le champ « Date réunion » est obligatoire.' }],
    ['empty expected contribution', m3, { code_membre: 'M', date_adhesion: '01/01/2026', nom_complet: 'A', telephone: '1', commission_service: 'Intercession', montant_attendu: '', montant_verse: 0, reste_a_payer: 0, statut: 'Actif' }, { montant_attendu: 'Le champ « Cotisation prévue » est obligatoire.' }],
  ])('%s', (_, m, valeurs, erreurs) => {
    expect(validerValeurs(m.champs, valeurs, validerDateFr)).toEqual(erreurs);
  });

  test('errors follow definition order', () => {
    expect(Object.keys(validerValeurs(m1.champs, {}, validerDateFr))).toEqual(
      m1.champs.filter((c) => c.obligatoire).map((c) => c.cle),
    );
  });
});

test('WhatsApp summary: money always, other fields when filled, labels without parentheses', () => {
  const m4 = moduleParId('module4')!;
  const champs: Champ[] = [...m4.champs, { cle: 'montant_don', libelle: 'Don (FCFA)', type: 'montant' }];
  const texte = resumeWhatsApp(
    'Groupe Béthel', m4.objetCentral, champs,
    { code_enseignement: 'ENS-1', date_enseignement: '29/11/2026', duree_minutes: 1500, statut: 'Dispensé', observations: ' ' },
    (c, v) => formaterValeurChamp(c, v, 'FCFA'),
    (c) => estChampMonetaire(c.cle, c.type),
  );
  expect(texte).toBe(
    [
      '*Groupe Béthel — Enseignement biblique*',
      '- Réf. étude : ENS-1',
      '- Date séance : 29/11/2026',
      '- Durée : 1 500',
      '- Statut : Dispensé',
      '- Don : 0 FCFA',
    ].join('\n'),
  );
});

describe('drafts', () => {
  beforeEach(() => localStorage.clear());
  test('keys per module and mode', () => {
    expect(cleBrouillonModule('module1', false)).toBe('talvor-draft-module1-op');
    expect(cleBrouillonModule('module1', true)).toBe('talvor-draft-module1-form');
  });
  test('round trip, removal and unreadable drafts', () => {
    ecrireBrouillon('module2', false, { demandeur_nom: 'Famille K.' });
    expect(lireBrouillon('module2', false)).toEqual({ demandeur_nom: 'Famille K.' });
    expect(lireBrouillon('module2', true)).toBeNull();
    effacerBrouillon('module2', false);
    expect(lireBrouillon('module2', false)).toBeNull();
    for (const brut of ['{pas du json', '[1,2]', '"texte"', 'null']) {
      localStorage.setItem('talvor-draft-module2-op', brut);
      expect(lireBrouillon('module2', false)).toBeNull();
    }
  });
  test('a new form takes the draft where it holds a value, the defaults elsewhere', () => {
    const defauts = { code: 'REU-1', theme: '', statut: 'Tenue', nombre: '' };
    expect(valeursNouveauFormulaire(defauts, { theme: 'Psaume 23', statut: '', nombre: 0, autre: 'x' })).toEqual({
      code: 'REU-1', theme: 'Psaume 23', statut: 'Tenue', nombre: 0,
    });
  });
});
