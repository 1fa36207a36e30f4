import { describe, expect, it } from 'vitest';
import { compteDeSession, demarrer } from './demarrer';
import { certainementProprietaire } from './detectionCollaborateur';
import { type ServicesShell } from '../../ui/services';
import type { StockageSimple } from '../../core/stockage/stockage';
import type { Compte } from '../../core/comptes/compte';
import { STATUT_PARTAGE_DEFAUT } from '../../core/partage/statut';

const compte = (id: string, actif = true): Compte =>
  ({ id, identifiant: id, nom_complet: id, role: 'proprietaire', actif, sel_hex: '', pin_hash_hex: '' }) as Compte;

function services(comptes: Compte[], surcharge: Partial<ServicesShell> = {}): ServicesShell {
  return {
    modules: [],
    detecterModeCollaborateur: async () => ({ collaborateur: false }),
    lireComptes: async () => comptes,
    lireStructure: async () => ({ nomOrganisme: 'Béthel', paysCode: 'GA' }),
    structureParDefaut: () => ({ nomOrganisme: 'Mon Entreprise', paysCode: 'CG' }) as ReturnType<ServicesShell['structureParDefaut']>,
    lireInvitations: async () => [],
    lireStatutPartage: async () => {
      throw new Error('hôte muet');
    },
    compterParModule: async () => ({ module1: 3 }),
    compterParModuleRapide: async () => ({ module1: 3 }),
    paysParCode: (code: string) => ({ nom: code, code, indicatif: code === 'GA' ? '+241' : '+242', devise: 'XAF', deviseAffichee: 'FCFA' }),
    ...surcharge,
  } as ServicesShell;
}

const session = (uid: string | null): StockageSimple => ({ getItem: () => uid, setItem: () => undefined, removeItem: () => undefined });

describe('démarrage', () => {
  it('une session qui nomme un compte actif ouvre l’espace sans PIN', async () => {
    const e = await demarrer(services([compte('a'), compte('b')]), session('b'));
    expect(e.verrouille).toBe(false);
    expect(e.compte?.id).toBe('b');
  });

  it.each([
    ['un compte désactivé', 'b'],
    ['un compte inconnu', 'zz'],
    ['aucune session', null],
  ])('%s mène au verrouillage avec le motif de démarrage', async (_, uid) => {
    const e = await demarrer(services([compte('a'), compte('b', false)]), session(uid));
    expect(e.verrouille).toBe(true);
    expect(e.compte?.id).toBe('a');
    expect(e.raison).toBe('Saisissez votre code PIN à 6 chiffres pour accéder à vos données locales.');
  });

  it('fusionne les paramètres, prépare l’indicatif et garde le statut de partage par défaut si l’hôte échoue', async () => {
    const e = await demarrer(services([compte('a')]), session('a'));
    expect(e.structure.nomOrganisme).toBe('Béthel');
    expect(e.prefixeTelephone).toBe('+241 ');
    expect(e.statutPartage).toEqual(STATUT_PARTAGE_DEFAUT);
    expect(e.compteurs).toEqual({ module1: 3 });
  });

  it('sans aucun compte, aucun compte n’est courant (première mise en service)', async () => {
    const e = await demarrer(services([]), session(null));
    expect(e.compte).toBeNull();
    expect(e.verrouille).toBe(false);
  });

  it('une page collaborateur s’arrête après la détection sans toucher au stockage local', async () => {
    let lu = false;
    const e = await demarrer(
      services([], {
        detecterModeCollaborateur: async () => ({ collaborateur: true, info: { invite: '123456' } }),
        lireComptes: async () => {
          lu = true;
          return [];
        },
      }),
      session(null),
    );
    expect(e.modeCollaborateur).toBe(true);
    expect(lu).toBe(false);
  });

  it('compteDeSession refuse un compte inactif', () => {
    expect(compteDeSession([compte('a', false)], 'a')).toBeNull();
  });
});

describe('détection du propriétaire', () => {
  it.each([
    [{ dansHote: true, cheminRejoindre: false, codeInvitation: '', marqueurServeur: true }, true],
    [{ dansHote: false, cheminRejoindre: false, codeInvitation: '', marqueurServeur: false }, true],
    [{ dansHote: false, cheminRejoindre: false, codeInvitation: '', marqueurServeur: true }, false],
    [{ dansHote: true, cheminRejoindre: true, codeInvitation: '', marqueurServeur: false }, false],
    [{ dansHote: false, cheminRejoindre: false, codeInvitation: '482913', marqueurServeur: false }, false],
  ])('%j → propriétaire certain : %s', (indices, attendu) => {
    expect(certainementProprietaire(indices)).toBe(attendu);
  });
});
