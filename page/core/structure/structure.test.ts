import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { formaterMontant } from '../argent/montants';
import { db } from '../db';
import { viderBase } from '../../essais/base';
import { lireJournalComplet } from '../journal/lecture';
import { abonnerStructure, structureCourante } from './courante';
import { enregistrerStructure, lireStructure, MESSAGE_STRUCTURE_ENREGISTREE } from './enregistrement';
import { libellePays, paysParCode, paysZone } from './pays';
import { surRepublicationStructure } from './republication';
import { appliquerPays, normaliserStructure, STRUCTURE_DEFAUT, type Structure } from './structure';

let retraits: (() => void)[] = [];
beforeEach(viderBase);
afterEach(() => {
  retraits.forEach((r) => r());
  retraits = [];
});

describe('countries', () => {
  it('lists thirteen countries and falls back to the Republic of Congo', () => {
    expect(paysZone).toHaveLength(13);
    expect(paysParCode('SN').indicatif).toBe('+221');
    expect(paysParCode('XX').nom).toBe('République du Congo');
    expect(paysParCode(undefined).code).toBe('CG');
    expect(libellePays(paysParCode('CM'))).toBe('Cameroun (+237 — FCFA)');
  });

  it('switching to the DRC makes amounts end with CDF and rewrites the mentions', () => {
    const s = appliquerPays({ ...STRUCTURE_DEFAUT, mentionsDroite: 'écrit à la main' }, 'CD');
    expect(s).toMatchObject({ paysCode: 'CD', devise: 'CDF', mentionsDroite: 'République démocratique du Congo\nDevise : CDF (CDF)' });
    expect(formaterMontant(1234567.5, s.devise)).toBe('1 234 568 CDF');
    expect(appliquerPays(s, 'BJ').mentionsDroite).toBe('Bénin\nDevise : FCFA (XOF)');
  });
});

describe('normaliserStructure', () => {
  it('fills missing keys with the defaults and keeps a wrong type out', () => {
    expect(normaliserStructure(undefined)).toEqual(STRUCTURE_DEFAUT);
    const s = normaliserStructure({
      nomOrganisme: 42,
      villeSignature: 'Pointe-Noire',
      niveaux: ['Diocèse', 3],
      apposerCachet: true,
      logoDataUrl: 'data:image/png;base64,AAAA',
      signatureDataUrl: 'javascript:alert(1)',
      inconnu: 'x',
    });
    expect(s).toEqual({
      ...STRUCTURE_DEFAUT,
      villeSignature: 'Pointe-Noire',
      niveaux: ['Diocèse'],
      apposerCachet: true,
      logoDataUrl: 'data:image/png;base64,AAAA',
    });
  });
});

describe('enregistrerStructure', () => {
  const s: Structure = { ...STRUCTURE_DEFAUT, niveaux: [], nomOrganisme: 'Groupe Béthel' };

  it('makes the settings current, stores them with MAJ_PARAMETRES and republishes', async () => {
    const vus: string[] = [];
    const publies: string[] = [];
    retraits.push(abonnerStructure((x) => vus.push(x.nomOrganisme)));
    retraits.push(surRepublicationStructure((x) => void publies.push(x.nomOrganisme)));
    expect(await lireStructure()).toEqual(STRUCTURE_DEFAUT);
    expect(await enregistrerStructure(s, undefined, 'admin01')).toEqual({ ok: true, message: MESSAGE_STRUCTURE_ENREGISTREE });
    expect(structureCourante()).toEqual(s);
    expect(vus).toEqual(['Groupe Béthel']);
    expect(publies).toEqual(['Groupe Béthel']);
    expect(await lireStructure()).toEqual(s);
    expect((await lireJournalComplet()).map((e) => [e.utilisateur, e.action, e.cible, e.details])).toEqual([
      ['admin01', 'MAJ_PARAMETRES', 'structure', 'Groupe Béthel'],
    ]);
  });

  it('reports a failed republication without undoing the save, and takes the given message', async () => {
    retraits.push(
      surRepublicationStructure(() => {
        throw new Error('serveur arrêté');
      }),
    );
    const r = await enregistrerStructure(s, 'Visuel importé et activé pour vos documents A4.');
    expect(r).toEqual({ ok: true, message: 'Visuel importé et activé pour vos documents A4. Diffusion aux collaborateurs impossible : serveur arrêté' });
    expect((await lireJournalComplet())[0].utilisateur).toBe('proprietaire');
  });

  it('keeps the current settings changed but unsaved when storing fails', async () => {
    const panne = () => {
      throw new Error('quota dépassé');
    };
    db.journal.hook('creating', panne);
    retraits.push(() => db.journal.hook('creating').unsubscribe(panne));
    const r = await enregistrerStructure({ ...s, nomOrganisme: 'Non stocké' });
    expect(r.ok).toBe(false);
    expect(r.message).toContain('quota dépassé');
    expect(structureCourante().nomOrganisme).toBe('Non stocké');
    expect(await lireStructure()).toEqual(STRUCTURE_DEFAUT);
  });
});
