// The worker's side and the page's side of the backup work, joined by a real message channel
// (structured clone and transferred buffers as between a page and its worker), give what the same
// work done in the page gives.
import { MessageChannel, type MessagePort } from 'node:worker_threads';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { decoderBase64 } from '../../core/base64';
import { viderBase } from '../../essais/base';
import { enregistrerFiche } from '../../core/store';
import { definirStructureCourante, normaliserStructure, structureCourante } from '../../core/structure';
import { ErreurSauvegarde } from './erreur';
import { preparerSauvegarde } from './exporter';
import { lireFichesParPages } from './lecture';
import { MESSAGE_FICHIER_NON_JSON, MESSAGE_PHRASE_OU_FICHIER } from './messages';
import { servirTravail, type MessagePage, type MessageTravail, type PortMessages } from './protocole';
import { octetsEnTranches, texteDesTranches } from './travail';
import { travailSurPlace, travailSurPort, type TravailSauvegarde } from './travailleur';

const PHRASE = 'Béthel 2026 ✝';
const INSTANT = new Date(1796151333262);
const ITERATIONS = 1000;
const ports: MessagePort[] = [];

function travailDistant(): TravailSauvegarde {
  const canal = new MessageChannel();
  ports.push(canal.port1, canal.port2);
  servirTravail(canal.port2 as unknown as PortMessages<MessagePage, MessageTravail>);
  return travailSurPort(canal.port1 as unknown as PortMessages<MessageTravail, MessagePage>, () => canal.port1.close());
}

beforeEach(async () => {
  await viderBase();
  definirStructureCourante(normaliserStructure({ nomOrganisme: 'Groupe Béthel' }));
  // The same salt and vector on both sides, so that the files can be compared byte for byte.
  vi.spyOn(crypto, 'getRandomValues').mockImplementation(<T extends ArrayBufferView | null>(o: T): T => {
    if (o) new Uint8Array(o.buffer, o.byteOffset, o.byteLength).forEach((_, i, t) => (t[i] = (i * 37 + 11) & 255));
    return o;
  });
  for (let i = 0; i < 30; i++) await enregistrerFiche('membres_groupe', { nom_complet: `Sœur n° ${i} « 😀 »`, montant_verse: i * 100 }, 'admin01');
  await enregistrerFiche('reunions_priere', { theme_rencontre: 'Paix\nseconde ligne' }, 'admin01');
});
afterEach(() => {
  vi.restoreAllMocks();
  ports.splice(0).forEach((p) => p.close());
});

describe('backup work through a worker port', () => {
  it('exports the same bytes as the page does alone, and both read back to the same content', async () => {
    const seul = await preparerSauvegarde(PHRASE, { iterations: ITERATIONS, instant: INSTANT });
    if (!seul.ok) throw new Error(seul.message);

    const distant = travailDistant();
    await lireFichesParPages((table, fiches) => distant.ajouterFiches(table, fiches), 7);
    const etapes: string[] = [];
    const base64 = await distant.exporter(
      { structure: structureCourante(), instantMs: INSTANT.getTime(), phrase: PHRASE, iterations: ITERATIONS },
      (e) => etapes.push(e),
    );
    expect(etapes).toEqual(['chiffrement']);
    expect(base64).toBe(seul.fichier.contenuBase64);

    const texte = new TextDecoder().decode(decoderBase64(base64));
    const demande = { texte, phrase: PHRASE, maintenantMs: Date.now() };
    const lu = await travailDistant().lire(demande, () => undefined);
    expect(lu).toEqual(await travailSurPlace().lire(demande, () => undefined));
    expect(lu.membres_groupe).toHaveLength(30);
    expect(lu.structure).toMatchObject({ nomOrganisme: 'Groupe Béthel' });
  });

  it.each([
    ['a wrong passphrase', 'autre phrase', (t: string) => t, MESSAGE_PHRASE_OU_FICHIER],
    ['a text that is not JSON', PHRASE, (t: string) => t.slice(0, 50), MESSAGE_FICHIER_NON_JSON],
  ])('refuses %s with the message the page gives alone', async (_cas, phrase, alterer, message) => {
    const r = await preparerSauvegarde(PHRASE, { iterations: ITERATIONS });
    if (!r.ok) throw new Error(r.message);
    const demande = { texte: alterer(new TextDecoder().decode(decoderBase64(r.fichier.contenuBase64))), phrase, maintenantMs: Date.now() };
    for (const travail of [travailDistant(), travailSurPlace()]) {
      const echec = await travail.lire(demande, () => undefined).catch((e: unknown) => e);
      expect(echec).toBeInstanceOf(ErreurSauvegarde);
      expect((echec as Error).message).toBe(message);
    }
  });

  it('a closed work fails its pending request instead of hanging', async () => {
    const distant = travailDistant();
    const attente = distant.lire({ texte: '{"sel": []}', phrase: PHRASE, maintenantMs: 0 }, () => undefined);
    distant.fermer();
    await expect(attente).rejects.toBeInstanceOf(ErreurSauvegarde);
  });
});

describe('a text in byte slices', () => {
  it.each([1, 2, 3, 5, 1000])('slices of %i characters rebuild the text, surrogate pairs whole', async (n) => {
    const texte = '\uFEFF{"a": "é😀😀x😀"}\n𝄞';
    const tranches = await octetsEnTranches(texte, undefined, n);
    expect(texteDesTranches(tranches)).toBe(texte);
    for (const t of tranches) expect(new TextDecoder('utf-8', { fatal: true, ignoreBOM: true }).decode(t)).not.toContain('\uFFFD');
  });
});
