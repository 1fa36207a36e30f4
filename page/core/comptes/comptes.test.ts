import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { db } from '../db';
import { StockageMemoire, viderBase } from '../../essais/base';
import { lireJournalComplet } from '../journal/lecture';
import { structureCourante } from '../structure/courante';
import { etatDemarrage } from './acces';
import type { Compte } from './compte';
import { deverrouiller } from './deverrouillage';
import { empreintesEgales, hacherSecret, selAleatoireHex } from './hachage';
import { compteDeIdentifiant, normaliserIdentifiant } from './identifiant';
import { MESSAGES_DEVERROUILLAGE, MESSAGES_INITIALISATION } from './messages';
import { MESSAGE_PROPRIETAIRE_EXISTANT, premierDemarrage } from './premierDemarrage';
import {
  droitsRole,
  libelleRole,
  roleDuCompte,
  ROLE_ECRAN_PAR_DEFAUT,
  ROLE_INCONNU,
  ROLE_SESSION_PAR_DEFAUT,
  ROLES_COLLABORATEUR,
} from './roles';
import { CLE_BROUILLON_INITIALISATION, CLE_SESSION } from '../stockage/cles';
import { stockageLocal } from '../stockage/stockage';
import {
  BROUILLON_VIERGE,
  enregistrerBrouillonInitialisation,
  lireBrouillonInitialisation,
  type BrouillonInitialisation,
} from './brouillonInitialisation';
import { effacerSessionUid, lireSessionUid } from './session';

beforeEach(async () => {
  await viderBase();
  vi.stubGlobal('sessionStorage', new StockageMemoire());
  vi.stubGlobal('localStorage', new StockageMemoire());
});
afterEach(() => {
  vi.unstubAllGlobals();
});

describe('hacherSecret', () => {
  // Expected digests computed with Python 3's hashlib.pbkdf2_hmac('sha256', …) and, for the first,
  // confirmed with `openssl kdf -keylen 32 -kdfopt digest:SHA256 … PBKDF2` (OpenSSL 3).
  it('matches PBKDF2-HMAC-SHA-256 at 600000 iterations', async () => {
    expect(await hacherSecret('123456', '00112233445566778899aabbccddeeff')).toBe(
      'b6579bd51794353d1c7e3ddad2e44147ca2e049455c4813a62acc57c100565ec',
    );
  });

  const vecteur = ['Épée-été 2026', 'A0B1C2D3E4F5061728394A5B6C7D8E9F', 1000, 'cbd9ec8d288ae07699914c448241ac22b8fdc4407f7e32b08accee111033b2f0'] as const;

  it('hashes UTF-8 secrets with an upper-case salt text', async () => {
    expect(await hacherSecret(vecteur[0], vecteur[1], vecteur[2])).toBe(vecteur[3]);
  });

  it('gives the same digest without WebCrypto (collaborator page over plain HTTP)', async () => {
    const c = globalThis.crypto;
    vi.stubGlobal('crypto', { getRandomValues: c.getRandomValues.bind(c) });
    expect(await hacherSecret(vecteur[0], vecteur[1], vecteur[2])).toBe(vecteur[3]);
  });

  it.each(['abc', 'zz', 'x'.repeat(32)])('refuses the salt text %j', async (sel) => {
    await expect(hacherSecret('123456', sel, 1)).rejects.toThrow('Sel de compte invalide.');
  });

  it('draws salts of 16 bytes by default', () => {
    const a = selAleatoireHex();
    expect(a).toMatch(/^[0-9a-f]{32}$/);
    expect(selAleatoireHex(4)).toMatch(/^[0-9a-f]{8}$/);
    expect(selAleatoireHex()).not.toBe(a);
  });

  it('compares digests exactly', () => {
    expect(empreintesEgales('ab', 'ab')).toBe(true);
    expect(empreintesEgales('ab', 'ac')).toBe(false);
    expect(empreintesEgales('ab', 'abc')).toBe(false);
  });
});

describe('roles', () => {
  it.each([
    ['proprietaire', 'Propriétaire', [true, true, true, true, true]],
    ['gestionnaire', 'Gestionnaire', [true, true, false, false, true]],
    ['operateur', 'Opérateur', [true, false, false, false, false]],
    ['lecteur', 'Lecteur', [false, false, false, false, false]],
    ['inconnu', 'Lecteur', [false, false, false, false, false]],
    ['toString', 'Lecteur', [false, false, false, false, false]],
    [undefined, 'Lecteur', [false, false, false, false, false]],
  ])('%s', (role, libelle, droits) => {
    expect(libelleRole(role)).toBe(libelle);
    const d = droitsRole(role);
    expect([d.peutEcrire, d.peutSupprimer, d.peutGererEquipe, d.peutGererParametres, d.peutVoirAudit]).toEqual(droits);
  });

  it('the defaults: the screen alone is the owner’s, a session without a role an operator’s, anything else a reader’s', () => {
    expect(ROLE_ECRAN_PAR_DEFAUT).toBe('proprietaire');
    expect(ROLE_SESSION_PAR_DEFAUT).toBe('operateur');
    expect(droitsRole('n’importe quoi')).toEqual(droitsRole(ROLE_INCONNU));
    expect(ROLE_INCONNU).toBe('lecteur');
    expect(ROLES_COLLABORATEUR).toEqual(['gestionnaire', 'operateur', 'lecteur']);
  });

  it.each<[string, unknown, string]>([
    ['its own', 'gestionnaire', 'gestionnaire'],
    ['an unknown one kept as it is', 'chef', 'chef'],
    ['none', undefined, ROLE_INCONNU],
    ['not a text', 3, ROLE_INCONNU],
  ])('a stored account acts with %s role', (_cas, role, attendu) => {
    expect(roleDuCompte({ role })).toBe(attendu);
  });

  it('rights are a fresh copy each time', () => {
    droitsRole('proprietaire').peutEcrire = false;
    expect(droitsRole('proprietaire').peutEcrire).toBe(true);
  });
});

describe('identifiers', () => {
  it.each<[unknown, string]>([
    ['  Admin01 ', 'admin01'],
    ['JEAN.K', 'jean.k'],
    [undefined, ''],
    [null, ''],
  ])('%j is looked up as %j', (saisie, cle) => {
    expect(normaliserIdentifiant(saisie)).toBe(cle);
  });

  it('a stored account answers to its identifier without case', () => {
    expect(compteDeIdentifiant({ identifiant: 'Admin01' }, normaliserIdentifiant(' ADMIN01'))).toBe(true);
    expect(compteDeIdentifiant({ identifiant: 'Admin01' }, normaliserIdentifiant('admin02'))).toBe(false);
  });
});

const SAISIE = {
  identifiant: '  Admin01 ',
  pin: '246810',
  paysCode: 'CD',
  nomOrganisme: ' Groupe Béthel ',
  villeSignature: '',
  signataireNom: 'Frère Jean Mavoungou',
  signataireFonction: '',
};

describe('premierDemarrage', () => {
  it.each([
    [{ ...SAISIE, identifiant: '   ', pin: '12' }, MESSAGES_INITIALISATION.identifiantManquant],
    [{ ...SAISIE, pin: '12345' }, MESSAGES_INITIALISATION.pinInvalide],
    [{ ...SAISIE, pin: '12345a' }, MESSAGES_INITIALISATION.pinInvalide],
    [{ ...SAISIE, pin: '1234567' }, MESSAGES_INITIALISATION.pinInvalide],
  ])('refuses %j', async (saisie, message) => {
    expect(await premierDemarrage(saisie)).toEqual({ ok: false, message });
    expect(await db.comptes.count()).toBe(0);
  });

  it('stores the owner, the settings and INITIALISATION together, signs in and forgets the draft', async () => {
    enregistrerBrouillonInitialisation(stockageLocal(), { ...BROUILLON_VIERGE, etape: 2, identifiant: 'Admin01', nomOrganisme: 'x', paysCode: 'CD' });
    expect(localStorage.getItem(CLE_BROUILLON_INITIALISATION)).not.toBeNull();
    const r = await premierDemarrage(SAISIE);
    if (!r.ok) throw new Error(r.message);
    expect(r.compte).toMatchObject({ identifiant: 'Admin01', nom_affiche: 'Admin01', nom_complet: 'Frère Jean Mavoungou', role: 'proprietaire', actif: true });
    expect(r.compte.pin_hash_hex).toBe(await hacherSecret('246810', r.compte.sel_hex));
    expect(r.structure).toMatchObject({
      nomOrganisme: 'Groupe Béthel',
      paysCode: 'CD',
      devise: 'CDF',
      mentionsDroite: 'République démocratique du Congo\nDevise : CDF (CDF)',
      villeSignature: 'Brazzaville',
      signataireFonction: 'Le Responsable',
    });
    expect((await db.parametres.get('structure'))?.valeur).toEqual(r.structure);
    expect(structureCourante()).toEqual(r.structure);
    const [entree] = await lireJournalComplet();
    expect(entree).toMatchObject({ utilisateur: 'Admin01', action: 'INITIALISATION', cible: 'appareil_maitre', details: 'Groupe Béthel' });
    expect(lireSessionUid()).toBe(r.compte.id);
    expect(localStorage.getItem(CLE_BROUILLON_INITIALISATION)).toBeNull();
    expect(await premierDemarrage(SAISIE)).toEqual({ ok: false, message: MESSAGE_PROPRIETAIRE_EXISTANT });
    expect(await db.comptes.count()).toBe(1);
  });
});

describe('deverrouiller and etatDemarrage', () => {
  async function avecComptes(): Promise<Compte> {
    const r = await premierDemarrage(SAISIE);
    if (!r.ok) throw new Error(r.message);
    const sel = selAleatoireHex();
    await db.comptes.put({
      id: 'revoque',
      identifiant: 'marie',
      nom_affiche: 'marie',
      nom_complet: 'Sœur Marie',
      role: 'operateur',
      sel_hex: sel,
      pin_hash_hex: await hacherSecret('111111', sel),
      actif: false,
      cree_le: '',
    });
    effacerSessionUid();
    return r.compte;
  }

  it('checks in order: identifier, PIN form, account, revocation, PIN', async () => {
    await avecComptes();
    const cas: [string, string, string, boolean][] = [
      ['  ', 'abc', MESSAGES_DEVERROUILLAGE.identifiantManquant, false],
      ['inconnu', '12345', MESSAGES_DEVERROUILLAGE.pinInvalide, false],
      ['inconnu', '123456', MESSAGES_DEVERROUILLAGE.introuvable, false],
      ['MARIE', '999999', MESSAGES_DEVERROUILLAGE.revoque, false],
      ['admin01', '000000', MESSAGES_DEVERROUILLAGE.pinIncorrect, true],
    ];
    for (const [identifiant, pin, message, pinErrone] of cas) {
      expect(await deverrouiller(identifiant, pin)).toEqual({ ok: false, message, pinErrone });
    }
    expect(lireSessionUid()).toBeNull();
  });

  it('unlocks Admin01 typed admin01 and keeps the session across a reload only', async () => {
    const proprietaire = await avecComptes();
    expect(await etatDemarrage()).toMatchObject({ ecran: 'verrouille', comptes: [{ identifiant: 'Admin01' }] });
    const r = await deverrouiller(' admin01 ', '246810');
    expect(r).toMatchObject({ ok: true, compte: { id: proprietaire.id } });
    expect(sessionStorage.getItem(CLE_SESSION)).toBe(proprietaire.id);
    expect(await etatDemarrage()).toMatchObject({ ecran: 'deverrouille', compte: { id: proprietaire.id } });
    vi.stubGlobal('sessionStorage', new StockageMemoire()); // application restarted
    expect((await etatDemarrage()).ecran).toBe('verrouille');
  });

  it('does not restore a stored session of a revoked account, and starts with the first-start screen when empty', async () => {
    expect(await etatDemarrage()).toEqual({ ecran: 'initialisation' });
    await avecComptes();
    sessionStorage.setItem(CLE_SESSION, 'revoque');
    expect((await etatDemarrage()).ecran).toBe('verrouille');
  });
});

describe('first-start draft', () => {
  it('reopens step 2 with the typed fields, never the PIN', () => {
    // The screen holds the PIN beside the draft: whatever object reaches the save, the PIN stays out.
    const saisie = { ...BROUILLON_VIERGE, etape: 2, identifiant: 'Admin01', nomOrganisme: 'Béthel', pin: '246810' } as BrouillonInitialisation;
    enregistrerBrouillonInitialisation(stockageLocal(), saisie);
    const stocke = localStorage.getItem(CLE_BROUILLON_INITIALISATION) ?? '';
    expect(stocke).toContain('Béthel');
    expect(stocke).not.toContain('246810');
    expect(stocke).not.toMatch(/pin/i);
    expect(lireBrouillonInitialisation(stockageLocal())).toEqual({ ...BROUILLON_VIERGE, etape: 2, identifiant: 'Admin01', nomOrganisme: 'Béthel' });
  });

  it('opens blank with the first-start defaults when nothing is stored', () => {
    expect(lireBrouillonInitialisation(stockageLocal())).toEqual({
      etape: 1,
      identifiant: 'proprietaire',
      nomOrganisme: '',
      paysCode: 'CG',
      villeSignature: 'Brazzaville',
      signataireNom: '',
      signataireFonction: 'Le Directeur',
    });
  });

  it.each(['{abîmé', 'null', '42', '[1,2]', JSON.stringify({ etape: 7, identifiant: 12 })])('reads %s as the blank form', (texte) => {
    localStorage.setItem(CLE_BROUILLON_INITIALISATION, texte);
    expect(lireBrouillonInitialisation(stockageLocal())).toEqual(BROUILLON_VIERGE);
  });

  it('keeps the fields that can be read from a partly damaged draft', () => {
    localStorage.setItem(CLE_BROUILLON_INITIALISATION, JSON.stringify({ etape: 2, identifiant: 'a', paysCode: 42, villeSignature: 'Pointe-Noire' }));
    expect(lireBrouillonInitialisation(stockageLocal())).toEqual({ ...BROUILLON_VIERGE, etape: 2, identifiant: 'a', villeSignature: 'Pointe-Noire' });
  });

  it('a store that refuses every call neither stops the form nor keeps anything', () => {
    const enPanne = {
      getItem: () => {
        throw new Error('SecurityError');
      },
      setItem: () => {
        throw new Error('QuotaExceededError');
      },
      removeItem: () => {
        throw new Error('SecurityError');
      },
    };
    expect(() => enregistrerBrouillonInitialisation(enPanne, { ...BROUILLON_VIERGE, etape: 2 })).not.toThrow();
    expect(lireBrouillonInitialisation(enPanne)).toEqual(BROUILLON_VIERGE);
    expect(lireBrouillonInitialisation(null)).toEqual(BROUILLON_VIERGE);
  });
});
