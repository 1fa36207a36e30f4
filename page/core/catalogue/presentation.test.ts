import { describe, expect, it } from 'vitest';
import { catalogueModules, champParCle, moduleParId } from './catalogue';
import { largeurEmTexte, libellesOptimises, presentationChamp } from './presentation';
import type { Champ, IdModule } from './types';

function champ(id: IdModule, cle: string): Champ {
  const c = champParCle(moduleParId(id)!, cle);
  if (!c) throw new Error(`champ inconnu ${cle}`);
  return c;
}

describe('largeurEmTexte', () => {
  it.each([
    ['', 0],
    ['MW@#%', 4.5],
    ['ÀÉÇÜZ', 3.3],
    ['mw', 1.52],
    ['il1!.,;:\'’|()[] ', 4.96],
    ['frtj-/', 2.46],
    ['aé*', 1.62],
    // "Durée (min) *", worked by hand
    ['Durée (min) *', 6.08],
  ])('%j → %s em', (texte, largeur) => {
    expect(largeurEmTexte(texte)).toBe(largeur);
  });
});

describe('presentationChamp sur le catalogue', () => {
  it.each<[IdModule, string, string, number]>([
    ['module1', 'participants_presents', 'Participants', 6.6],
    ['module1', 'montant_verse', 'Offrande collectée (FCFA)', 13.05],
    ['module4', 'duree_minutes', 'Durée (min)', 6.08],
    ['module3', 'reste_a_payer', 'Reste cotisation (FCFA)', 11.25],
    ['module1', 'observations', 'Notes de réunion', 7.81],
  ])('%s.%s : label %j, %s em', (id, cle, label, largeur) => {
    const p = presentationChamp(champ(id, cle));
    expect(p.label).toBe(label);
    expect(p.largeurEmEstimee).toBe(largeur);
  });

  it('la devise choisie entre dans le label et dans la largeur', () => {
    const p = presentationChamp(champ('module5', 'montant_mvt'), 'XAF');
    expect(p.label).toBe('Montant opération (XAF)');
    expect(p.labelComplet).toBe('Montant opération');
    expect(p.largeurEmEstimee).toBe(largeurEmTexte('Montant opération (XAF) *'));
  });

  const demi: [IdModule, string, boolean][] = [
    ['module1', 'code_reunion', true],
    ['module2', 'code_sujet', true],
    ['module3', 'code_membre', true],
    ['module4', 'code_enseignement', true],
    ['module5', 'numero_piece', true],
    ['module2', 'sentinelle_assignee', true],
    ['module3', 'telephone', true],
    ['module4', 'reference_biblique', true],
    ['module1', 'conducteur_louange', false],
    ['module1', 'theme_rencontre', false],
    ['module2', 'demandeur_nom', false],
    ['module3', 'nom_complet', false],
    ['module4', 'orateur_biblique', false],
    ['module4', 'intitule_theme', false],
    ['module5', 'beneficiaire_donateur', false],
    // dates, statuses and short-option selects share a row; money labels are too wide
    ['module1', 'date_reunion', true],
    ['module1', 'statut', true],
    ['module5', 'categorie_caisse', true],
    ['module1', 'montant_verse', false],
    ['module1', 'observations', false],
  ];
  it.each(demi)('%s.%s demi-colonne → %s', (id, cle, attendu) => {
    expect(presentationChamp(champ(id, cle)).compatibleDemiColonne).toBe(attendu);
  });

  it.each<[IdModule, string, boolean]>([
    ['module1', 'participants_presents', true],
    ['module4', 'duree_minutes', true],
    ['module2', 'jours_jeune', false], // 7.79 em
    ['module1', 'date_reunion', false], // not numeric
    ['module3', 'reste_a_payer', false], // too wide with its currency
  ])('%s.%s tiers de colonne → %s', (id, cle, attendu) => {
    expect(presentationChamp(champ(id, cle)).compatibleTiersColonne).toBe(attendu);
  });

  it.each<[IdModule, string, string, string]>([
    ['module1', 'montant_verse', 'Ex. 25 000', 'Chiffres uniquement (espaces auto)'],
    ['module3', 'reste_a_payer', 'Ex. 25 000', 'Chiffres uniquement (espaces auto)'],
    ['module1', 'participants_presents', 'Ex. 1', 'Renseigner : participants'],
    ['module4', 'duree_minutes', 'Ex. 1', 'Min'],
    ['module1', 'observations', 'Précisions ou notes (facultatif)', 'Notes facultatives'],
    ['module1', 'type_rencontre', 'Saisir type de réunion', 'Choisir une option'],
    ['module1', 'statut', 'Saisir statut', 'Choisir une option'],
    ['module2', 'code_sujet', 'Saisir n° intention', 'Renseigner : n° intention'],
  ])('%s.%s : placeholder %j, hint %j', (id, cle, placeholder, hint) => {
    const p = presentationChamp(champ(id, cle));
    expect(p.placeholder).toBe(placeholder);
    expect(p.hint).toBe(hint);
    expect(p.tooltip).toBe(`${p.labelComplet} — ${hint}`);
  });

  it('un numéro de téléphone propose un exemple congolais', () => {
    expect(presentationChamp(champ('module3', 'telephone')).placeholder).toMatch(/^\+242 \d/);
  });
});

describe('presentationChamp, règles générales', () => {
  const base = { libelle: 'Ville', type: 'texte' as const };
  it.each<[Champ, boolean]>([
    [{ ...base, cle: 'ville_naissance' }, true], // begins with "ville"
    [{ ...base, cle: 'contact_whatsapp' }, true], // contains "whatsapp"
    [{ ...base, cle: 'adresse_tel' }, false], // the failing list wins
    [{ ...base, cle: 'surnom', court: true }, true],
    [{ ...base, cle: 'surnom' }, false],
    [{ ...base, cle: 'surnom', auto: () => 'x' }, true],
    [{ cle: 'choix', libelle: 'Choix', type: 'select', options: ['a'.repeat(24)] }, true],
    [{ cle: 'choix', libelle: 'Choix', type: 'select', options: ['court', 'a'.repeat(25)] }, false],
    [{ cle: 'echeance', libelle: 'Date limite de dépôt du dossier', type: 'date' }, false], // too wide
    [{ cle: 'note', libelle: 'Note', type: 'textarea' }, false],
  ])('%j demi-colonne → %s', (c, attendu) => {
    expect(presentationChamp(c).compatibleDemiColonne).toBe(attendu);
  });

  it.each<[Champ, string]>([
    [{ cle: 'prix', libelle: 'Prix (FCFA)', type: 'montant' }, 'Chiffres uniquement (espaces auto)'],
    [{ cle: 'poids', libelle: 'Poids (kg)', type: 'entier' }, 'Kg'],
    [{ cle: 'ref', libelle: 'Référence (auto)', type: 'texte' }, 'Renseigner : référence (auto)'],
    [{ cle: 'total', libelle: 'Total', type: 'calcule' }, 'Chiffres uniquement (espaces auto)'],
    [{ cle: 'duree_totale', libelle: 'Durée totale', type: 'calcule' }, 'Calcul automatique en temps réel'],
  ])('hint de %j', (c, hint) => {
    expect(presentationChamp(c).hint).toBe(hint);
  });

  it('sans libellé, la clé sert de label', () => {
    const p = presentationChamp({ cle: 'lieu', libelle: '  ', type: 'texte' });
    expect(p.labelComplet).toBe('lieu');
    expect(p.label).toBe('lieu');
  });
});

describe('libellesOptimises', () => {
  it('donne la présentation de chaque champ, par clé', () => {
    for (const module of catalogueModules) {
      const libelles = libellesOptimises(module.champs, 'FCFA');
      expect(Object.keys(libelles)).toEqual(module.champs.map((c) => c.cle));
      for (const c of module.champs) expect(libelles[c.cle]).toEqual(presentationChamp(c, 'FCFA'));
    }
  });
});
