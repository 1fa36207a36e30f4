import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { tablesModules } from '../../core/catalogue';
import { db } from '../../core/db';
import { viderBase } from '../../essais/base';
import { lireJournalComplet, verifierJournal } from '../../core/journal';
import { enregistrerFiche, lireFiches } from '../../core/store';
import { definirStructureCourante, normaliserStructure } from '../../core/structure';
import { decoderBase64 } from '../../hote/sorties';
import { octetsVersBase64 } from '../../core/base64';
import { operationExclusive } from '../exclusif';
import { octetsEnveloppe, octetsEnveloppeParTranches, type EnveloppeSauvegarde } from './enveloppe';
import { base64ParTranches } from './exporter';
import {
  chiffrerSauvegarde,
  lireEnveloppe,
  MESSAGE_PHRASE_COURTE,
  MESSAGE_PHRASE_COURTE_CHIFFREMENT,
  MESSAGE_PHRASE_OU_FICHIER,
  messageSauvegardeCreee,
  preparerSauvegarde,
  restaurerSauvegarde,
  texteEnveloppe,
  type EtapeSauvegarde,
} from '.';
import {
  MESSAGE_CONTENU_INUTILISABLE,
  MESSAGE_FICHIER_NON_JSON,
  MESSAGE_ITERATIONS_HORS_LIMITES,
  MESSAGE_PAS_UNE_SAUVEGARDE,
  messageEcritureRefusee,
  messageFichesHorsLimites,
  messageMembreInvalide,
} from './messages';

const PHRASE = 'Béthel 2026 ✝';
const U = 'admin01';
const RAPIDE = 1000;

beforeEach(async () => {
  await viderBase();
  definirStructureCourante(normaliserStructure({ nomOrganisme: 'Groupe Béthel', villeSignature: 'Pointe-Noire' }));
});
afterEach(() => vi.restoreAllMocks());

async function semer(): Promise<void> {
  await enregistrerFiche('reunions_priere', { theme_rencontre: 'Paix « ; » "citée"\nseconde ligne', participants_presents: 12 }, U);
  await enregistrerFiche('membres_groupe', { nom_complet: 'Sœur Gloria', montant_verse: 5000 }, U);
  await enregistrerFiche('membres_groupe', { nom_complet: 'Frère en formation' }, U, true);
  await db.tableModule('caisse_velisa').put({
    id: 'ex-1', op_uuid: 'op-ex', version_enregistrement: 3, cree_le: '2026-01-01T00:00:00.000Z',
    modifie_le: '2026-01-02T00:00:00.000Z', est_exemple: true, est_formation: false, montant_mvt: 18500,
  });
}

async function toutesLesFiches(): Promise<Record<string, unknown[]>> {
  const r: Record<string, unknown[]> = {};
  for (const t of tablesModules) r[t] = await lireFiches(t);
  return r;
}

async function fichierSauvegarde(phrase = PHRASE, iterations = RAPIDE): Promise<string> {
  const r = await preparerSauvegarde(phrase, { iterations });
  if (!r.ok) throw new Error(r.message);
  return new TextDecoder().decode(decoderBase64(r.fichier.contenuBase64));
}

function avecMembre(texte: string, membre: string, valeur: unknown): string {
  const o = JSON.parse(texte) as Record<string, unknown>;
  if (valeur === undefined) delete o[membre];
  else o[membre] = valeur;
  return JSON.stringify(o, null, 2);
}

describe('export and restore', () => {
  it('round trip: every record comes back with its id, version and op_uuid; journal entry; chain intact', async () => {
    await semer();
    const avant = await toutesLesFiches();
    const instant = new Date(1796151333262);
    const etapes: EtapeSauvegarde[] = [];
    const r = await preparerSauvegarde(PHRASE, { iterations: RAPIDE, instant, surEtape: (e) => etapes.push(e) });
    if (!r.ok) throw new Error(r.message);
    expect(r.fichier.nomFichier).toBe('vxq-sauvegarde-1796151333262.talvor.json');
    expect(r.fichier.typeMedia).toBe('application/json');
    const texte = new TextDecoder().decode(decoderBase64(r.fichier.contenuBase64));
    const env = JSON.parse(texte) as Record<string, unknown>;
    expect(Object.keys(env)).toEqual(['version', 'algorithme', 'kdf', 'iterations', 'sel', 'iv', 'donnees']);
    expect(env).toMatchObject({ version: 1, algorithme: 'AES-256-GCM', kdf: 'PBKDF2-SHA-256', iterations: RAPIDE });
    expect(texte).toBe(JSON.stringify(env, null, 2));

    await Promise.all(Object.keys(avant).map((t) => db.table(t).clear()));
    await enregistrerFiche('reunions_priere', { theme_rencontre: 'créée après la sauvegarde' }, U);
    definirStructureCourante(normaliserStructure(undefined));

    const etapesR: EtapeSauvegarde[] = [];
    const restaure = await restaurerSauvegarde(texte, PHRASE, U, { surEtape: (e) => etapesR.push(e) });
    expect(restaure).toMatchObject({ ok: true, message: 'Sauvegarde restaurée : 5 module(s), 4 fiche(s).' });
    expect(await toutesLesFiches()).toEqual(avant);
    expect((await db.parametres.get('structure'))?.valeur).toMatchObject({ nomOrganisme: 'Groupe Béthel', villeSignature: 'Pointe-Noire' });
    const journal = await lireJournalComplet();
    expect(journal.at(-1)).toMatchObject({ action: 'RESTAURATION_SAUVEGARDE', cible: 'base_locale', details: 'tables=5;lignes=4' });
    expect((await verifierJournal()).intact).toBe(true);
    expect(etapes).toEqual(['lecture', 'chiffrement']);
    expect(etapesR).toEqual(['lecture', 'dechiffrement', 'ecriture']);
  });

  it('the content lists application, moment, identity, then every table in module order', async () => {
    await semer();
    const env = lireEnveloppe(await fichierSauvegarde());
    const { dechiffrerOctets } = await import('./chiffrement');
    const contenu = JSON.parse(new TextDecoder().decode(await dechiffrerOctets(env, PHRASE))) as Record<string, unknown>;
    expect(Object.keys(contenu)).toEqual([
      'application', 'exporte_le', 'structure',
      'reunions_priere', 'sujets_intercession', 'membres_groupe', 'enseignements_bibliques', 'caisse_velisa',
    ]);
    expect(contenu.application).toBe('com.talvor.velisa');
    expect(contenu.exporte_le).toMatch(/^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$/);
    expect((contenu.membres_groupe as unknown[]).length).toBe(2);
  });

  it.each([
    ['export', 'abcde', false],
    ['export', 'abcdef', true],
    ['restore', 'abcde', false],
  ])('%s with passphrase %j accepted: %s', async (sens, phrase, accepte) => {
    if (sens === 'export') {
      const r = await preparerSauvegarde(phrase, { iterations: RAPIDE });
      expect(r.ok).toBe(accepte);
      if (!r.ok) expect(r.message).toBe(MESSAGE_PHRASE_COURTE);
    } else {
      // Refused before the file is even read.
      expect(await restaurerSauvegarde('pas du JSON', phrase, U)).toEqual({ ok: false, message: MESSAGE_PHRASE_COURTE });
    }
  });

  it('encryption called directly refuses a short passphrase with its own message', async () => {
    await expect(chiffrerSauvegarde({}, '12345')).rejects.toThrow(MESSAGE_PHRASE_COURTE_CHIFFREMENT);
  });

  it('two exports of the same data differ in salt, vector and data', async () => {
    await semer();
    const [a, b] = [lireEnveloppe(await fichierSauvegarde()), lireEnveloppe(await fichierSauvegarde())];
    expect(a.sel).not.toEqual(b.sel);
    expect(a.iv).not.toEqual(b.iv);
    expect(a.donnees).not.toEqual(b.donnees);
  });

  it('an envelope without iterations is read with 600000', async () => {
    await semer();
    const texte = avecMembre(await fichierSauvegarde(PHRASE, 600_000), 'iterations', undefined);
    expect(lireEnveloppe(texte).iterations).toBe(600_000);
    expect(lireEnveloppe(avecMembre(texte, 'iterations', 0)).iterations).toBe(600_000);
    expect((await restaurerSauvegarde(texte, PHRASE, U)).ok).toBe(true);
  });

  it('reports the save outcome', () => {
    expect(messageSauvegardeCreee({ ok: true, message: 'Fichier enregistré dans : /x.json' })).toBe(
      'Sauvegarde chiffrée AES-256-GCM créée. Fichier enregistré dans : /x.json',
    );
    expect(messageSauvegardeCreee({ ok: false, message: "Échec d'enregistrement Windows : disque plein" })).toBe(
      "Échec d'enregistrement Windows : disque plein",
    );
  });
});

describe('a large file is written slice by slice', () => {
  // 3 MB of ciphertext: about 17 MB of file, several slices of each writer.
  const donnees = Uint8Array.from({ length: 3_000_001 }, (_, i) => (i * 131 + (i >> 9)) & 255);
  const enveloppe: EnveloppeSauvegarde = {
    version: 1,
    algorithme: 'AES-256-GCM',
    kdf: 'PBKDF2-SHA-256',
    iterations: 600_000,
    sel: Uint8Array.from({ length: 16 }, (_, i) => 255 - i),
    iv: Uint8Array.from({ length: 12 }, (_, i) => i),
    donnees,
  };

  it('the envelope: the same bytes as written at once, with pauses between slices', async () => {
    let pauses = 0;
    const tranches = await octetsEnveloppeParTranches(enveloppe, async () => {
      pauses++;
    });
    const entier = octetsEnveloppe(enveloppe);
    expect(pauses).toBeGreaterThanOrEqual(3);
    // Compared as buffers: an element-by-element equality over millions of bytes takes minutes.
    expect(tranches.length).toBe(entier.length);
    expect(Buffer.compare(tranches, entier)).toBe(0);
    expect(JSON.parse(new TextDecoder().decode(entier)).donnees.length).toBe(donnees.length);
  });

  it.each([0, 1, 2, 3, 3 << 20, (3 << 20) + 1, 7_000_000])('Base64 of %i bytes in slices equals the whole', async (n) => {
    const octets = donnees.subarray(0, Math.min(n, donnees.length));
    const grand = n > donnees.length ? new Uint8Array(n).map((_, i) => i & 255) : octets;
    expect(await base64ParTranches(grand)).toBe(octetsVersBase64(grand));
  });
});

describe('refused restores change nothing', () => {
  async function preparer(): Promise<{ texte: string; avant: Record<string, unknown[]>; entrees: number }> {
    await semer();
    const texte = await fichierSauvegarde();
    await enregistrerFiche('reunions_priere', { theme_rencontre: 'depuis' }, U);
    return { texte, avant: await toutesLesFiches(), entrees: await db.journal.count() };
  }

  function retourner(texte: string, membre: string, position: (n: number) => number): string {
    const o = JSON.parse(texte) as Record<string, number[]>;
    const i = position(o[membre].length);
    o[membre][i] ^= 0x01;
    return JSON.stringify(o, null, 2);
  }

  const debut = () => 0;
  const milieu = (n: number) => Math.floor(n / 2);
  const fin = (n: number) => n - 1;

  it.each<[string, (t: string) => string, string, string]>([
    ['wrong passphrase', (t) => t, 'Béthel 2026 ✞', MESSAGE_PHRASE_OU_FICHIER],
    ['first data byte flipped', (t) => retourner(t, 'donnees', debut), PHRASE, MESSAGE_PHRASE_OU_FICHIER],
    ['tag byte flipped', (t) => retourner(t, 'donnees', fin), PHRASE, MESSAGE_PHRASE_OU_FICHIER],
    ['vector byte flipped', (t) => retourner(t, 'iv', milieu), PHRASE, MESSAGE_PHRASE_OU_FICHIER],
    ['salt byte flipped', (t) => retourner(t, 'sel', fin), PHRASE, MESSAGE_PHRASE_OU_FICHIER],
    ['not JSON', (t) => t.slice(0, 100), PHRASE, MESSAGE_FICHIER_NON_JSON],
    ['iterations above the cap', (t) => avecMembre(t, 'iterations', 10_000_001), PHRASE, MESSAGE_ITERATIONS_HORS_LIMITES],
    ['iterations negative', (t) => avecMembre(t, 'iterations', -5), PHRASE, MESSAGE_ITERATIONS_HORS_LIMITES],
    ['iterations as text', (t) => avecMembre(t, 'iterations', '600000'), PHRASE, MESSAGE_ITERATIONS_HORS_LIMITES],
    ['salt missing', (t) => avecMembre(t, 'sel', undefined), PHRASE, messageMembreInvalide('sel')],
    ['vector of 11 bytes', (t) => avecMembre(t, 'iv', Array(11).fill(1)), PHRASE, messageMembreInvalide('iv')],
    ['data byte out of range', (t) => avecMembre(t, 'donnees', [...Array(20).fill(1), 256]), PHRASE, messageMembreInvalide('donnees')],
    ['data shorter than a tag', (t) => avecMembre(t, 'donnees', [1, 2, 3]), PHRASE, messageMembreInvalide('donnees')],
    ['a JSON array', () => '[1,2]', PHRASE, MESSAGE_PAS_UNE_SAUVEGARDE],
    ['an unencrypted JSON object', () => '{"membres_groupe": []}', PHRASE, MESSAGE_PAS_UNE_SAUVEGARDE],
  ])('%s', async (_cas, alterer, phrase, message) => {
    const { texte, avant, entrees } = await preparer();
    expect(await restaurerSauvegarde(alterer(texte), phrase, U)).toEqual({ ok: false, message });
    expect(await toutesLesFiches()).toEqual(avant);
    expect(await db.journal.count()).toBe(entrees);
  });

  it.each([[[1, 2]], [{}], [{ autre_application: [] }], ['texte']])('decrypted content %j is unusable', async (contenu) => {
    const env = await chiffrerSauvegarde(contenu, PHRASE, RAPIDE);
    expect(await restaurerSauvegarde(texteEnveloppe(env), PHRASE, U)).toEqual({ ok: false, message: MESSAGE_CONTENU_INUTILISABLE });
    expect(await db.journal.count()).toBe(0);
  });

  it('a storage failure part-way leaves every table as it was and says so', async () => {
    const { avant, entrees } = await preparer();
    const env = await chiffrerSauvegarde({ reunions_priere: [], membres_groupe: [{ id: 'm' }] }, PHRASE, RAPIDE);
    vi.spyOn(db.tableModule('membres_groupe'), 'bulkPut').mockRejectedValueOnce(new Error('QuotaExceededError'));
    const r = await restaurerSauvegarde(texteEnveloppe(env), PHRASE, U);
    expect(r).toEqual({ ok: false, message: messageEcritureRefusee('QuotaExceededError') });
    expect(await toutesLesFiches()).toEqual(avant);
    expect(await db.journal.count()).toBe(entrees);
  });
});

describe('what a restore reports', () => {
  it.each<[Record<string, unknown>, string]>([
    [{ sujets_intercession: [] }, 'Sauvegarde restaurée : 1 module(s), 0 fiche(s).'],
    [{ reunions_priere: [{ id: 'a' }, { pas_d_id: 1 }, { id: 'b', x: { objet: 1 } }] }, 'Sauvegarde restaurée : 1 module(s), 1 fiche(s), 2 fiche(s) ignorée(s).'],
    [{ structure: { nomOrganisme: 'Autre' } }, 'Sauvegarde restaurée : 0 module(s), 0 fiche(s).'],
  ])('%j → %s', async (contenu, message) => {
    await enregistrerFiche('sujets_intercession', { demandeur_nom: 'x' }, U);
    const env = await chiffrerSauvegarde(contenu, PHRASE, RAPIDE);
    expect(await restaurerSauvegarde(texteEnveloppe(env), PHRASE, U)).toMatchObject({ ok: true, message });
  });
});

describe('operationExclusive', () => {
  it('a second submit while the first runs gets the same promise; a later one starts anew', async () => {
    let appels = 0;
    let liberer: (v: number) => void = () => undefined;
    const op = operationExclusive((n: number) => {
      appels++;
      return new Promise<number>((r) => {
        liberer = () => r(n);
      });
    });
    const a = op.lancer(1);
    const b = op.lancer(2);
    expect(a).toBe(b);
    expect(op.enCours()).toBe(true);
    await Promise.resolve();
    liberer(0);
    expect(await a).toBe(1);
    expect(op.enCours()).toBe(false);
    const c = op.lancer(3);
    await Promise.resolve();
    liberer(0);
    expect(await c).toBe(3);
    expect(appels).toBe(2);
  });
});

describe('records out of bounds or holding lone surrogates', () => {
  const FUTUR = '9999-12-31T23:59:59.999Z';
  const base = { op_uuid: 'op', version_enregistrement: 2, cree_le: '2026-01-01T00:00:00.000Z', modifie_le: '2026-01-02T00:00:00.000Z', est_exemple: false, est_formation: false };

  it.each([
    { cas: 'a record changed in 9999', fiche: { ...base, id: 'b', modifie_le: FUTUR } },
    { cas: 'a record created in 9999', fiche: { ...base, id: 'b', cree_le: FUTUR } },
    { cas: 'a version at the sharing server\'s limit', fiche: { ...base, id: 'b', version_enregistrement: 2 ** 53 - 1 } },
    { cas: 'a version of 1e300', fiche: { ...base, id: 'b', version_enregistrement: 1e300 } },
  ])('$cas refuses the whole restore', async ({ fiche }) => {
    await semer();
    const avant = await toutesLesFiches();
    const entrees = await db.journal.count();
    const env = await chiffrerSauvegarde({ reunions_priere: [{ ...base, id: 'a' }, fiche], structure: { nomOrganisme: 'Autre' } }, PHRASE, RAPIDE);
    expect(await restaurerSauvegarde(texteEnveloppe(env), PHRASE, U)).toEqual({ ok: false, message: messageFichesHorsLimites(1) });
    expect(messageFichesHorsLimites(1)).toBe(
      "Sauvegarde refusée : 1 fiche(s) datée(s) dans le futur ou de version hors limites (vérifiez la date et l'heure de cet ordinateur). Aucune donnée n'a été modifiée.",
    );
    expect(await toutesLesFiches()).toEqual(avant);
    expect(await db.journal.count()).toBe(entrees);
    expect((await db.parametres.get('structure'))?.valeur).not.toMatchObject({ nomOrganisme: 'Autre' });
  });

  it('a record dated an hour ahead is restored', async () => {
    const bientot = new Date(Date.now() + 60 * 60 * 1000).toISOString();
    const env = await chiffrerSauvegarde({ reunions_priere: [{ ...base, id: 'a', modifie_le: bientot }] }, PHRASE, RAPIDE);
    expect(await restaurerSauvegarde(texteEnveloppe(env), PHRASE, U)).toMatchObject({ ok: true });
    expect(await db.tableModule('reunions_priere').get('a')).toMatchObject({ modifie_le: bientot });
  });

  it('lone surrogates in records and identity are repaired before they are stored', async () => {
    const env = await chiffrerSauvegarde(
      { reunions_priere: [{ ...base, id: 'a', ['theme\uD800']: 'Paix \uDC00 😀' }], structure: { nomOrganisme: 'Béthel \uD83D' } },
      PHRASE,
      RAPIDE,
    );
    expect(await restaurerSauvegarde(texteEnveloppe(env), PHRASE, U)).toMatchObject({ ok: true });
    expect(await db.tableModule('reunions_priere').get('a')).toEqual({ ...base, id: 'a', ['theme\uFFFD']: 'Paix \uFFFD 😀' });
    expect((await db.parametres.get('structure'))?.valeur).toMatchObject({ nomOrganisme: 'Béthel \uFFFD' });
  });
});
