// @vitest-environment jsdom
// Every code drawn is read back by a real QR reader (zbarimg) from the SVG, rasterised.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, describe, expect, it } from 'vitest';
import { MESSAGE_QR_ILLISIBLE, MESSAGE_QR_TROP_LONG, OCTETS_MAX, OCTETS_MAX_UTF8, qrCodeSvg } from './index';
import { lireSvg, rasteriser } from './rasterQr.testutil';
import { capaciteOctets, VERSIONS } from './versions';

const dossier = mkdtempSync(join(tmpdir(), 'talvor-qr-'));
afterAll(() => rmSync(dossier, { recursive: true, force: true }));

const octets = (t: string) => new TextEncoder().encode(t).length;

/** `n` bytes of varied printable ASCII, so that neighbouring lengths give different symbols. */
function ascii(n: number, graine = 0): string {
  let t = '';
  for (let i = 0; i < n; i++) t += String.fromCharCode(33 + ((i * 7 + graine * 13) % 94));
  return t;
}

/** `n` bytes of accented text: "é" (2 bytes) repeated, one ASCII letter in front for odd counts. */
function accentue(n: number): string {
  return (n % 2 === 1 ? 'a' : '') + 'é'.repeat(Math.floor(n / 2));
}

function zbar(fichiers: string[]): { sortie: string; echec: boolean } {
  try {
    return { sortie: execFileSync('zbarimg', ['--raw', '-q', ...fichiers], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] }), echec: false };
  } catch (e) {
    // zbarimg exits with 4 when an image holds no symbol.
    return { sortie: String((e as { stdout?: string }).stdout ?? ''), echec: true };
  }
}

/**
 * The text read from each file, undefined when none. One zbarimg run reads them all (one line per
 * symbol: the texts hold no line break); only when that run misses one is each file read alone, to
 * tell which. (zbarimg's XML output is not used: its Base64 form garbles bytes above 127.)
 */
function lireAvecZbar(fichiers: string[]): Array<string | undefined> {
  const ensemble = zbar(fichiers);
  const lignes = ensemble.sortie.split('\n').slice(0, -1);
  if (!ensemble.echec && lignes.length === fichiers.length) return lignes;
  return fichiers.map((f) => {
    const seul = zbar([f]);
    return seul.echec ? undefined : seul.sortie.replace(/\n$/, '');
  });
}

function dessinerEtLire(cas: Array<{ texte: string; version?: number }>): void {
  const fichiers = cas.map((c, i) => {
    const r = qrCodeSvg(c.texte, 200);
    if (!r.ok) throw new Error(`refusé : ${octets(c.texte)} octets (${r.message})`);
    if (c.version !== undefined) expect(r.version, `${octets(c.texte)} octets`).toBe(c.version);
    const svg = lireSvg(r.svg);
    expect(svg.boite).toBe(VERSIONS[r.version - 1].cote + 8);
    const fichier = join(dossier, `qr-${i}.png`);
    writeFileSync(fichier, rasteriser(svg, 4));
    return fichier;
  });
  const lus = lireAvecZbar(fichiers);
  cas.forEach((c, i) => expect(lus[i], `${octets(c.texte)} octets`).toBe(c.texte));
}

describe('QR codes read back by a real reader', () => {
  it.each([
    { nom: 'one character', texte: 'A', version: 1 },
    { nom: '17 bytes: the largest of version 1', texte: ascii(17), version: 1 },
    { nom: '18 bytes: version 2', texte: ascii(18), version: 2 },
    { nom: 'the join address', texte: 'http://192.168.1.23:8787/rejoindre-equipe?invite=ABC123', version: 4 },
    { nom: 'accented UTF-8', texte: "Réunion d'intercession — Église Saint-Étienne, été 2026 ✓ ₣", version: undefined },
    { nom: 'the longest text, ASCII', texte: ascii(OCTETS_MAX), version: 8 },
    { nom: 'the longest text, accented', texte: accentue(OCTETS_MAX_UTF8), version: 8 },
  ])('$nom', ({ texte, version }) => {
    dessinerEtLire([{ texte, version }]);
  });

  it('every length from 1 to the largest, ASCII and accented, each in the smallest version that holds it', () => {
    const cas: Array<{ texte: string; version?: number }> = [];
    for (let n = 1; n <= OCTETS_MAX; n++) cas.push({ texte: ascii(n, n), version: VERSIONS.find((v) => capaciteOctets(v) >= n)?.numero });
    for (let n = 1; n <= OCTETS_MAX_UTF8; n++) {
      cas.push({ texte: accentue(n), version: VERSIONS.find((v) => capaciteOctets(v, n > 1) >= n)?.numero });
    }
    dessinerEtLire(cas);
  });

  it('the version boundaries: 17 bytes in version 1, 18 in version 2; with accents one byte less', () => {
    expect(VERSIONS.map((v) => [capaciteOctets(v), capaciteOctets(v, true)])).toEqual([
      [17, 16], [32, 31], [53, 52], [78, 77], [106, 105], [134, 133], [154, 153], [192, 191],
    ]);
  });
});

describe('texts a code cannot carry', () => {
  it.each([
    { nom: 'one byte over the largest, ASCII', texte: ascii(OCTETS_MAX + 1), message: MESSAGE_QR_TROP_LONG },
    { nom: 'one byte over the largest, accented', texte: accentue(OCTETS_MAX_UTF8 + 1), message: MESSAGE_QR_TROP_LONG },
    { nom: 'far over the largest', texte: ascii(300), message: MESSAGE_QR_TROP_LONG },
    { nom: 'a lone surrogate', texte: 'invite=\uD800', message: MESSAGE_QR_ILLISIBLE },
  ])('$nom: refused, no code drawn', ({ texte, message }) => {
    expect(qrCodeSvg(texte)).toEqual({ ok: false, message });
  });

  it('the limits: 192 bytes of ASCII, 191 bytes with other characters', () => {
    expect([OCTETS_MAX, OCTETS_MAX_UTF8]).toEqual([192, 191]);
  });
});

describe('the SVG image', () => {
  it('is a data address of the URL-encoded SVG with the requested size, white ground and dark ink', () => {
    const r = qrCodeSvg('A', 200);
    if (!r.ok) throw new Error(r.message);
    expect(r.adresse.startsWith('data:image/svg+xml;charset=utf-8,')).toBe(true);
    expect(decodeURIComponent(r.adresse.slice('data:image/svg+xml;charset=utf-8,'.length))).toBe(r.svg);
    const svg = lireSvg(r.svg);
    expect(svg).toMatchObject({ largeur: 200, hauteur: 200, boite: 29, fond: '#FFFFFF', encre: '#111318' });
    // The quiet zone stays empty.
    for (const [x, y] of svg.carres) {
      expect(Math.min(x, y)).toBeGreaterThanOrEqual(4);
      expect(Math.max(x, y)).toBeLessThan(25);
    }
  });

  it.each([
    { taille: undefined, attendu: 220 },
    { taille: 0, attendu: 220 },
    { taille: Number.NaN, attendu: 220 },
    { taille: 199.6, attendu: 200 },
  ])('size $taille is drawn as $attendu pixels', ({ taille, attendu }) => {
    const r = qrCodeSvg('A', taille);
    if (!r.ok) throw new Error(r.message);
    expect(lireSvg(r.svg).largeur).toBe(attendu);
  });
});
