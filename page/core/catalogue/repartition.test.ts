import { describe, expect, it } from 'vitest';
import { moduleCaisse, moduleMembres, moduleReunions } from './catalogue';
import { exemplesExclus } from './indicateurs';
import { texteRepartitionSens } from './repartition';

const mouvement = (type_mouvement: string, montant_mvt: unknown, statut = 'Validée') => ({ type_mouvement, montant_mvt, statut });

describe('money in and out of the listed movements', () => {
  it('18 500 in, 25 000 and 10 000 out: the totals row’s 53 500 split, and the balance', () => {
    const fiches = [mouvement('Entrée (Offrande / Don)', 18500), mouvement('Sortie (Dépense / Aide)', 25000), mouvement('Sortie (Dépense / Aide)', '10 000')];
    expect(texteRepartitionSens(moduleCaisse, fiches)).toBe('Entrées : 18 500 FCFA · Sorties : 35 000 FCFA · Solde : -16 500 FCFA');
  });

  it.each([
    // Every listed record counts, as in the totals row (a cancelled one included).
    ['annulée', [mouvement('Entrée', 1000, 'Annulée'), mouvement('Sortie', 400)], 'FCFA', 'Entrées : 1 000 FCFA · Sorties : 400 FCFA · Solde : 600 FCFA'],
    // The indicators' direction rule: "entr" in any case is money in, anything else money out.
    ['sens', [mouvement('ENTRÉE', 10), mouvement('', 3), mouvement('autre', 2)], 'CDF', 'Entrées : 10 CDF · Sorties : 5 CDF · Solde : 5 CDF'],
    ['montants illisibles', [mouvement('Entrée', 'abc'), mouvement('Sortie', 2500.4)], 'FCFA', 'Entrées : 0 FCFA · Sorties : 2 500 FCFA · Solde : -2 500 FCFA'],
  ])('%s', (_, fiches, devise, attendu) => {
    expect(texteRepartitionSens(moduleCaisse, fiches, devise)).toBe(attendu);
  });

  it('none for a module without directions, nor for an empty list', () => {
    expect(texteRepartitionSens(moduleMembres, [{ montant_verse: 10 }])).toBeUndefined();
    expect(texteRepartitionSens(moduleReunions, [{ montant_verse: 10 }])).toBeUndefined();
    expect(texteRepartitionSens(moduleCaisse, [])).toBeUndefined();
  });
});

describe('examples left out of the indicators', () => {
  it.each([
    [[{ est_exemple: true }, { est_exemple: false }], true],
    [[{ est_exemple: true }, { est_exemple: true }], false],
    [[{}, { est_exemple: false }], false],
    [[], false],
  ])('%j → %s', (enregistrements, attendu) => {
    expect(exemplesExclus(enregistrements)).toBe(attendu);
  });
});
