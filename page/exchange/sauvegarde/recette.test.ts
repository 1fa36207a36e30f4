// The backup is readable without this program: the Python recipe shipped beside this code (standard
// library plus the `cryptography` package) decrypts what the page writes, and what it writes restores.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeEach, describe, expect, it } from 'vitest';
import { tablesModules } from '../../core/catalogue';
import { db } from '../../core/db';
import { viderBase } from '../../essais/base';
import { decoderBase64 } from '../../hote/sorties';
import { enregistrerFiche, lireFiches } from '../../core/store';
import { definirStructureCourante, normaliserStructure } from '../../core/structure';
import { MESSAGE_PHRASE_OU_FICHIER, preparerSauvegarde, restaurerSauvegarde } from '.';

const PYTHON = '/usr/bin/python3';
const RECETTE = join(__dirname, 'recette_sauvegarde.py');
const PHRASE = 'Phrase « secrète » ✝ 2026';
const dossier = mkdtempSync(join(tmpdir(), 'talvor-sauvegarde-'));
afterAll(() => rmSync(dossier, { recursive: true, force: true }));

const recette = (...args: string[]) => execFileSync(PYTHON, [RECETTE, ...args], { encoding: 'utf8' });

beforeEach(async () => {
  await viderBase();
  definirStructureCourante(normaliserStructure({ nomOrganisme: 'Assemblée Béthel' }));
});

describe('Python recipe', () => {
  it('decrypts a backup written by the page at the default 600000 iterations', async () => {
    const membre = await enregistrerFiche('membres_groupe', { nom_complet: 'Sœur Gloria', montant_verse: 5000, observations: 'a\r\nb' }, 'admin01');
    const r = await preparerSauvegarde(PHRASE);
    if (!r.ok) throw new Error(r.message);
    const chemin = join(dossier, r.fichier.nomFichier);
    writeFileSync(chemin, decoderBase64(r.fichier.contenuBase64));
    expect(JSON.parse(readFileSync(chemin, 'utf8')).iterations).toBe(600_000);
    const contenu = JSON.parse(recette('dechiffrer', chemin, PHRASE)) as Record<string, unknown>;
    expect(contenu).toMatchObject({ application: 'com.talvor.velisa', structure: { nomOrganisme: 'Assemblée Béthel' } });
    expect(contenu.membres_groupe).toEqual([membre]);
    expect(() => execFileSync(PYTHON, [RECETTE, 'dechiffrer', chemin, 'mauvaise phrase'], { stdio: 'pipe' })).toThrow();
  });

  it('writes a backup that the page restores, and the page refuses it with another passphrase', async () => {
    const fiche = {
      id: 'b5d0f7a2-1c1e-4c55-9f62-3c1d1f0e9a11', op_uuid: 'op-1', version_enregistrement: 4,
      cree_le: '2026-03-01T10:00:00.000Z', modifie_le: '2026-03-02T10:00:00.000Z', est_exemple: false,
      est_formation: false, demandeur_nom: 'Famille Nzaou', jours_jeune: 3,
    };
    const source = join(dossier, 'contenu.json');
    writeFileSync(source, JSON.stringify({ application: 'com.talvor.velisa', structure: { nomOrganisme: 'Autre groupe' }, sujets_intercession: [fiche] }));
    const texte = recette('chiffrer', source, PHRASE, '20000');
    await enregistrerFiche('sujets_intercession', { demandeur_nom: 'à remplacer' }, 'admin01');

    expect(await restaurerSauvegarde(texte, `${PHRASE}!`, 'admin01')).toEqual({ ok: false, message: MESSAGE_PHRASE_OU_FICHIER });
    expect(await restaurerSauvegarde(texte, PHRASE, 'admin01')).toMatchObject({
      ok: true,
      message: 'Sauvegarde restaurée : 1 module(s), 1 fiche(s).',
    });
    expect(await lireFiches('sujets_intercession')).toEqual([fiche]);
    expect((await db.parametres.get('structure'))?.valeur).toMatchObject({ nomOrganisme: 'Autre groupe' });
    for (const t of tablesModules.filter((t) => t !== 'sujets_intercession')) expect(await db.table(t).count()).toBe(0);
  });
});
