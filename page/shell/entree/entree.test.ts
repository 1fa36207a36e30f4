import { describe, expect, it } from 'vitest';
import { chiffresSeulement, erreurInitialisation } from './initialisation';
import { comptesProposes } from '../../core/comptes/acces';
import { ligneEtatPin } from './verrouillage';
import type { Compte } from '../../core/comptes/compte';

describe('formulaire de première mise en service', () => {
  it.each([
    ['   ', '123456', "L'identifiant Propriétaire est obligatoire."],
    ['Admin01', '12345', 'Le code PIN doit comporter exactement 6 chiffres.'],
    ['Admin01', '12345a', 'Le code PIN doit comporter exactement 6 chiffres.'],
    ['Admin01', '123456', null],
  ])('identifiant %j, PIN %j → %s', (id, pin, attendu) => {
    expect(erreurInitialisation(id, pin)).toBe(attendu);
  });

  it('ne garde que six chiffres', () => {
    expect(chiffresSeulement('12a3 4-5678')).toBe('123456');
  });
});

describe('écran de verrouillage', () => {
  it.each([
    [0, false, false, 'Saisissez vos 6 chiffres'],
    [3, false, false, 'Saisie en cours : 3 / 6 chiffres'],
    [6, false, false, '6 / 6 chiffres saisis — prêt à déverrouiller'],
    [0, false, true, 'Code PIN erroné — saisissez vos 6 chiffres'],
    [6, true, false, 'Vérification sécurisée…'],
  ])('%i chiffres, vérification %s, erreur %s → %s', (n, v, e, texte) => {
    expect(ligneEtatPin(n, v, e)).toBe(texte);
  });

  it('propose les comptes actifs, le propriétaire d’abord puis par identifiant', () => {
    const c = (identifiant: string, role: string, actif = true) => ({ id: identifiant, identifiant, role, actif }) as Compte;
    const r = comptesProposes([c('zoe', 'operateur'), c('Admin01', 'proprietaire'), c('alain', 'lecteur'), c('bob', 'gestionnaire', false)]);
    expect(r.map((x) => x.identifiant)).toEqual(['Admin01', 'alain', 'zoe']);
  });
});
