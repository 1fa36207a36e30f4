import { describe, expect, it, vi } from 'vitest';
import { depiler, empiler, entreesEgales, TAILLE_MAX_PILE, type EntreeRetour } from './pileRetour';
import { droitsRole, type DroitsRole } from '../../core/comptes/roles';
import { ecranAutorise, navigationRetenue } from './garde';

const AUCUN_DROIT = droitsRole('lecteur');
import { choisirEcranRacine } from './choixEcran';
import { traiterRetour, type ContexteRetour } from './retour';
import { ScreenTable, clesEcrans } from './ecrans';
import { etatInitial, versEcran, versModule, versPrecedent, type EtatNavigation } from './etatNavigation';

describe('pile de retour', () => {
  it.each([
    [{ ecran: 'module', moduleId: 'module1' }, { ecran: 'module', moduleId: 'module1', sousRubrique: '' }, true],
    [{ ecran: 'module', moduleId: 'module1' }, { ecran: 'module', moduleId: 'module2' }, false],
    [{ ecran: 'journal' }, { ecran: 'journal', sousRubrique: 'a' }, false],
    [{ ecran: 'accueil' }, { ecran: 'accueil' }, true],
  ] as [EntreeRetour, EntreeRetour, boolean][])('égalité %j / %j → %s', (a, b, egal) => {
    expect(entreesEgales(a, b)).toBe(egal);
  });

  it('aller vers l’écran courant n’ajoute rien', () => {
    const pile: EntreeRetour[] = [{ ecran: 'accueil' }];
    expect(empiler(pile, { ecran: 'journal' }, { ecran: 'journal' })).toEqual(pile);
  });

  it('41 navigations gardent les 40 dernières entrées, les plus anciennes tombent', () => {
    let pile: EntreeRetour[] = [];
    let courant: EntreeRetour = { ecran: 'accueil' };
    for (let i = 1; i <= 41; i++) {
      const cible: EntreeRetour = { ecran: 'module', moduleId: `m${i}` };
      pile = empiler(pile, courant, cible);
      courant = cible;
    }
    expect(pile).toHaveLength(TAILLE_MAX_PILE);
    expect(pile[0]).toEqual({ ecran: 'module', moduleId: 'm1' });
    expect(pile[39]).toEqual({ ecran: 'module', moduleId: 'm40' });
  });

  it('dépile la dernière entrée, puis la sous-rubrique, puis l’accueil, et rien sur l’accueil', () => {
    expect(depiler([{ ecran: 'accueil' }, { ecran: 'journal' }], { ecran: 'apropos' })).toEqual({
      precedent: { ecran: 'journal' },
      pile: [{ ecran: 'accueil' }],
    });
    expect(depiler([], { ecran: 'parametres', sousRubrique: 'visuels' })).toEqual({ precedent: { ecran: 'parametres' }, pile: [] });
    expect(depiler([], { ecran: 'journal' })).toEqual({ precedent: { ecran: 'accueil' }, pile: [] });
    expect(depiler([], { ecran: 'accueil' })).toEqual({ precedent: null, pile: [] });
  });
});

describe('garde de navigation et droits', () => {
  const tout: DroitsRole = { peutEcrire: true, peutSupprimer: true, peutGererEquipe: true, peutGererParametres: true, peutVoirAudit: true };
  const gestionnaire: DroitsRole = { ...tout, peutGererEquipe: false, peutGererParametres: false };

  it.each([
    ['equipe', tout, false, true],
    ['equipe', gestionnaire, false, false],
    ['journal', gestionnaire, false, true],
    ['journal', AUCUN_DROIT, false, false],
    ['parametres', gestionnaire, false, false],
    ['parametres', tout, true, false],
    ['journal', tout, true, false],
    ['equipe', tout, true, false],
    ['apropos', AUCUN_DROIT, true, true],
    ['mises_a_jour', AUCUN_DROIT, false, true],
    ['mises_a_jour', tout, true, false],
    ['formation', AUCUN_DROIT, true, true],
    ['aide', AUCUN_DROIT, true, true],
    ['module', AUCUN_DROIT, false, true],
  ] as const)('%s avec droits %j, collaborateur %s → %s', (cle, droits, collab, attendu) => {
    expect(ecranAutorise(cle, droits, collab)).toBe(attendu);
  });

  it('ne retient que les départs d’un module au formulaire modifié', () => {
    expect(navigationRetenue('module', true)).toBe(true);
    expect(navigationRetenue('module', false)).toBe(false);
    expect(navigationRetenue('journal', true)).toBe(false);
  });
});

describe('choix de l’écran racine', () => {
  const base = { pret: true, modeCollaborateur: false, compteConnecte: true, nombreComptes: 1, verrouille: false };
  it.each([
    [{ ...base, pret: false }, 'chargement'],
    [{ ...base, modeCollaborateur: true, compteConnecte: false, nombreComptes: 0 }, 'connexion-collaborateur'],
    [{ ...base, modeCollaborateur: true }, 'espace'],
    [{ ...base, nombreComptes: 0, compteConnecte: false }, 'initialisation'],
    [{ ...base, verrouille: true }, 'verrouillage'],
    [{ ...base, compteConnecte: false }, 'verrouillage'],
    [base, 'espace'],
  ] as const)('%j → %s', (etat, attendu) => {
    expect(choisirEcranRacine(etat)).toBe(attendu);
  });
});

describe('demande de retour', () => {
  function contexte(surcharge: Partial<ContexteRetour> = {}): ContexteRetour {
    return {
      messageShell: false,
      effacerMessageShell: vi.fn(),
      apercuOuvert: false,
      fermerApercu: vi.fn(),
      visionneuseAnnule: () => null,
      calendrierFerme: () => false,
      navigationEnAttente: false,
      abandonnerNavigation: vi.fn(),
      conflitAffiche: false,
      fermerConflits: vi.fn(),
      tiroirOuvert: false,
      fermerTiroirs: vi.fn(),
      moduleAnnule: () => false,
      depiler: vi.fn(),
      ...surcharge,
    };
  }

  it('applique la première règle qui convient, dans l’ordre', () => {
    expect(traiterRetour(contexte({ messageShell: true, apercuOuvert: true }))).toBe('message');
    expect(traiterRetour(contexte({ apercuOuvert: true, tiroirOuvert: true }))).toBe('apercu');
    expect(traiterRetour(contexte({ visionneuseAnnule: () => true, tiroirOuvert: true }))).toBe('visionneuse');
    expect(traiterRetour(contexte({ visionneuseAnnule: () => false, tiroirOuvert: true }))).toBe('tiroir');
    expect(traiterRetour(contexte({ calendrierFerme: () => true, navigationEnAttente: true }))).toBe('calendrier');
    expect(traiterRetour(contexte({ navigationEnAttente: true, tiroirOuvert: true }))).toBe('navigation');
    expect(traiterRetour(contexte({ conflitAffiche: true, tiroirOuvert: true }))).toBe('conflit');
    expect(traiterRetour(contexte({ moduleAnnule: () => true }))).toBe('module');
  });

  it('dépile seulement quand rien d’autre n’a consommé la demande', () => {
    const c = contexte();
    expect(traiterRetour(c)).toBe('pile');
    expect(c.depiler).toHaveBeenCalledOnce();
    const d = contexte({ tiroirOuvert: true });
    traiterRetour(d);
    expect(d.fermerTiroirs).toHaveBeenCalledOnce();
    expect(d.depiler).not.toHaveBeenCalled();
  });
});

describe('table des écrans', () => {
  it('chaque écran porte tous ses champs et seuls accueil et module sont principaux', () => {
    for (const cle of clesEcrans) {
      const l = ScreenTable[cle];
      expect(l.ecran).toBe(cle);
      expect(l.estSecondaire).toBe(cle !== 'accueil' && cle !== 'module');
      expect(l.afficherBarreContextuelle).toBe(l.estSecondaire);
      expect(l.afficherBarreInferieure).toBe(!l.estSecondaire);
      expect(l.afficherBoutonAccueil).toBe(cle !== 'accueil');
      expect(l.pointsEntree.length).toBeGreaterThan(0);
    }
    expect(ScreenTable.journal.titreDefaut).toBe("Journal d'audit SHA-256");
    expect(ScreenTable.mises_a_jour.titreDefaut).toBe('Mises à jour & Nouveautés');
  });
});

describe('déplacements de l’espace de travail', () => {
  const dans = (x: Partial<EtatNavigation>): EtatNavigation => ({ ...etatInitial('module1'), ...x });

  it.each([
    ['un écran secondaire empile la place quittée', dans({}), 'journal', false, [{ ecran: 'accueil' }], false],
    ['l’accueil vide la pile', dans({ ecran: 'journal', pile: [{ ecran: 'accueil' }] }), 'accueil', false, [], false],
    ['une réinitialisation vide la pile', dans({ ecran: 'journal' }), 'parametres', true, [], false],
    ['rester sur le même écran garde la saisie en cours', dans({ ecran: 'parametres', formulaireModifie: true }), 'parametres', false, [], true],
  ] as const)('%s', (_, avant, cle, reinitialiser, pile, modifie) => {
    const apres = versEcran({ ...avant, tiroirPlus: true }, cle, reinitialiser);
    expect(apres).toMatchObject({ ecran: cle, pile, formulaireModifie: modifie, tiroirPlus: false, vueModule: 'liste' });
  });

  it('ouvrir un module compte l’ouverture ; revenir à un écran garde le module courant', () => {
    const m = versModule(dans({ formulaireModifie: true, tiroirModules: true }), 'module3');
    expect(m).toMatchObject({ ecran: 'module', moduleId: 'module3', ouvertures: 1, formulaireModifie: false, tiroirModules: false });
    expect(m.pile).toEqual([{ ecran: 'accueil' }]);
    expect(versPrecedent(m, { ecran: 'accueil' }, [])).toMatchObject({ ecran: 'accueil', moduleId: 'module3', pile: [] });
    expect(versPrecedent(m, { ecran: 'module', moduleId: 'module2' }, [])).toMatchObject({ ecran: 'module', moduleId: 'module2' });
  });
});
