// The CSV files as real tools read and write them: Python's csv module and LibreOffice Calc.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, join } from 'node:path';
import { afterAll, beforeEach, describe, expect, it } from 'vitest';
import { appliquerChampsCalcules, moduleMembres, valeursParDefaut } from '../../core/catalogue';
import { viderBase } from '../../essais/base';
import { enregistrerFiche, lireFiches, type Fiche } from '../../core/store';
import { enregistrementLocal, importerCsv, texteCellule, texteCsv } from '.';

const U = 'admin01';
const dossier = mkdtempSync(join(tmpdir(), 'talvor-csv-'));
afterAll(() => rmSync(dossier, { recursive: true, force: true }));
beforeEach(viderBase);

const MEMBRES: Record<string, string | number>[] = [
  { code_membre: 'MBR-01', date_adhesion: '12/01/2026', nom_complet: 'Sœur Ève « Béthel »', telephone: '+242 05 318 64 90', commission_service: 'Chorale & Louange', montant_attendu: 10000, montant_verse: 2500, statut: 'Actif', observations: 'Chorale; "soprano"\nseconde ligne' },
  { code_membre: 'MBR-02', date_adhesion: '03/02/2026', nom_complet: '=HYPERLINK("http://x";"clic")', telephone: '-', commission_service: 'Trésorerie', montant_attendu: 25000, montant_verse: 25000, statut: 'Responsable', observations: '@somme' },
  { code_membre: 'MBR-03', date_adhesion: '28/11/2026', nom_complet: 'Frère Noël Mabiala', telephone: '06 541 27 83', commission_service: 'Accueil & Ordre', montant_attendu: 5000, montant_verse: 0, statut: 'Nouveau', observations: '' },
];

async function sources(): Promise<Fiche[]> {
  const fiches: Fiche[] = [];
  for (const v of MEMBRES) {
    fiches.push(await enregistrerFiche(moduleMembres.table, appliquerChampsCalcules(moduleMembres, { ...valeursParDefaut(moduleMembres), ...v }), U));
  }
  return fiches;
}

function champs(f: Readonly<Record<string, unknown>>): Record<string, unknown> {
  return Object.fromEntries(moduleMembres.champs.map((c) => [c.cle, f[c.cle] ?? '']));
}

const parCode = (a: Record<string, unknown>, b: Record<string, unknown>) => String(a.code_membre).localeCompare(String(b.code_membre));

async function importer(chemin: string): Promise<Record<string, unknown>[]> {
  const r = await importerCsv(moduleMembres, readFileSync(chemin), { peutEcrire: true, enregistrer: enregistrementLocal(moduleMembres.table, U) });
  expect(r).toMatchObject({ ok: true, importees: MEMBRES.length, refusees: 0 });
  return (await lireFiches(moduleMembres.table)).map(champs).sort(parCode);
}

const PYTHON_ALLER_RETOUR = `
import csv, json, sys
with open(sys.argv[1], encoding='utf-8-sig', newline='') as f:
    lignes = list(csv.reader(f, delimiter=';'))
with open(sys.argv[2], 'w', encoding='utf-8', newline='') as f:
    csv.writer(f, delimiter=';').writerows(lignes)
print(json.dumps(lignes, ensure_ascii=False))
`;

describe("Python's csv module", () => {
  it('reads every cell as written, and what it writes back imports with the same values', async () => {
    const fiches = await sources();
    const exporte = join(dossier, 'membres.csv');
    const reecrit = join(dossier, 'membres-python.csv');
    writeFileSync(exporte, texteCsv(moduleMembres, fiches));
    const lignes = JSON.parse(execFileSync('/usr/bin/python3', ['-c', PYTHON_ALLER_RETOUR, exporte, reecrit], { encoding: 'utf8' })) as string[][];
    expect(lignes).toEqual([
      moduleMembres.champs.map((c) => c.libelle),
      ...fiches.map((f) => moduleMembres.champs.map((c) => texteCellule(f[c.cle]))),
    ]);
    expect(lignes[2][2]).toBe('\'=HYPERLINK("http://x";"clic")');

    await viderBase();
    expect(await importer(reecrit)).toEqual(fiches.map(champs).sort(parCode));
  });
});

function trouverSoffice(): string | undefined {
  for (const d of (process.env.PATH ?? '').split(delimiter)) {
    for (const nom of ['soffice', 'libreoffice']) if (d && existsSync(join(d, nom))) return join(d, nom);
  }
  return undefined;
}

const SOFFICE = trouverSoffice();
/** French CSV options: ";" separator, double quotes, UTF-8 (76), headings on line 1, French locale (1036). */
const OPTIONS_CSV = '59,34,76,1,,1036,true,false';

function soffice(...args: string[]): void {
  execFileSync(SOFFICE ?? 'soffice', [`-env:UserInstallation=file://${join(dossier, 'profil')}`, '--headless', ...args], { stdio: 'pipe', timeout: 240_000 });
}

interface Cellule {
  type: string;
  texte: string;
}

const ENTITES: Record<string, string> = { '&apos;': "'", '&quot;': '"', '&lt;': '<', '&gt;': '>', '&amp;': '&' };

/** Rows of a flat OpenDocument spreadsheet: each cell's value type and shown text. */
function lignesFods(xml: string): Cellule[][] {
  return [...xml.matchAll(/<table:table-row\b[^>]*>([\s\S]*?)<\/table:table-row>/g)].map(([, ligne]) =>
    [...ligne.matchAll(/<table:table-cell\b([^>]*?)(?:\/>|>([\s\S]*?)<\/table:table-cell>)/g)].flatMap(([, attributs, corps]) => {
      const repetee = Number(/table:number-columns-repeated="(\d+)"/.exec(attributs)?.[1] ?? 1);
      const cellule = {
        type: /office:value-type="([^"]+)"/.exec(attributs)?.[1] ?? '',
        texte: [...(corps ?? '').matchAll(/<text:p>([\s\S]*?)<\/text:p>/g)]
          .map(([, t]) => t.replace(/&(apos|quot|lt|gt|amp);/g, (e) => ENTITES[e]))
          .join('\n'),
      };
      return Array.from({ length: Math.min(repetee, 50) }, () => cellule);
    }),
  );
}

const NOTE_LIBREOFFICE = SOFFICE ? '' : ' — skipped: LibreOffice (soffice) is not installed; scripts/install-deps.sh installs libreoffice-calc-nogui';

describe('LibreOffice Calc', () => {
  it.skipIf(!SOFFICE)(`opens the export with the right columns, accents and numbers and no formula cell${NOTE_LIBREOFFICE}`, async () => {
    const fiches = await sources();
    writeFileSync(join(dossier, 'calc.csv'), texteCsv(moduleMembres, fiches));
    soffice(`--infilter=CSV:${OPTIONS_CSV}`, '--convert-to', 'fods', '--outdir', dossier, join(dossier, 'calc.csv'));
    const xml = readFileSync(join(dossier, 'calc.fods'), 'utf8');
    expect(xml).not.toContain('table:formula');
    const lignes = lignesFods(xml).map((l) => l.slice(0, moduleMembres.champs.length));
    expect(lignes[0].map((c) => c.texte)).toEqual(moduleMembres.champs.map((c) => c.libelle));
    fiches.forEach((f, i) => {
      moduleMembres.champs.forEach((champ, j) => {
        const cellule = lignes[i + 1][j];
        const valeur = f[champ.cle];
        if (typeof valeur === 'number') expect(cellule, champ.cle).toEqual({ type: 'float', texte: String(valeur) });
        else if (champ.type !== 'date' && valeur !== '') expect(cellule, champ.cle).toEqual({ type: 'string', texte: texteCellule(valeur) });
        else expect(cellule.texte, champ.cle).toBe(valeur);
      });
    });
  }, 300_000);

  it.skipIf(!SOFFICE)(`a file LibreOffice saves as CSV (";", UTF-8) imports with the same values${NOTE_LIBREOFFICE}`, async () => {
    const fiches = await sources();
    const sortie = join(dossier, 'calc-csv');
    mkdirSync(sortie, { recursive: true });
    writeFileSync(join(dossier, 'aller.csv'), texteCsv(moduleMembres, fiches));
    soffice(`--infilter=CSV:${OPTIONS_CSV}`, '--convert-to', `csv:Text - txt - csv (StarCalc):${OPTIONS_CSV}`, '--outdir', sortie, join(dossier, 'aller.csv'));
    await viderBase();
    expect(await importer(join(sortie, 'aller.csv'))).toEqual(fiches.map(champs).sort(parCode));
  }, 300_000);
});

describe('a file of hostile values', () => {
  // Each would start a formula in a spreadsheet splitting cells at ",", tab or ";", or at a quote.
  const HOSTILES = [
    'abc,=20+30',
    'abc\t=20+30',
    'a;=1+1',
    'x,+1+2',
    'x,-3+4',
    'x,@SUM(1;2)',
    'a,"=2+2"',
    'a,""=3+3',
    'a\t"=4+4"',
    'l1\n=5+5',
    'l1\r\n-6+6',
    "a,'=7+7",
    '=8+8',
    ',=9+9',
    'fin,=',
    'a,=HYPERLINK("http://x","clic")',
  ];

  async function hostiles(): Promise<Fiche[]> {
    const fiches: Fiche[] = [];
    for (let i = 0; i < HOSTILES.length; i++) {
      const v = { code_membre: `H-${String(i).padStart(2, '0')}`, nom_complet: HOSTILES[i], observations: HOSTILES[HOSTILES.length - 1 - i], telephone: HOSTILES[(i + 5) % HOSTILES.length], montant_attendu: 1000 * i, montant_verse: 0 };
      fiches.push(await enregistrerFiche(moduleMembres.table, appliquerChampsCalcules(moduleMembres, { ...valeursParDefaut(moduleMembres), ...v }), U));
    }
    return fiches;
  }

  const SCRIPT_PYTHON = `
import csv, json, sys
with open(sys.argv[1], encoding='utf-8-sig', newline='') as f:
    texte = f.read()
lectures = {s: list(csv.reader(texte.splitlines(True), delimiter=s)) for s in (';', ',', '\\t')}
with open(sys.argv[2], 'w', encoding='utf-8', newline='') as f:
    csv.writer(f, delimiter=';').writerows(lectures[';'])
print(json.dumps(lectures, ensure_ascii=False))
`;

  it("Python's csv reads every value back; split at ',' or tab instead, no cell starts a formula", async () => {
    const fiches = await hostiles();
    const exporte = join(dossier, 'hostile.csv');
    const reecrit = join(dossier, 'hostile-python.csv');
    writeFileSync(exporte, texteCsv(moduleMembres, fiches));
    const lectures = JSON.parse(execFileSync('/usr/bin/python3', ['-c', SCRIPT_PYTHON, exporte, reecrit], { encoding: 'utf8' })) as Record<string, string[][]>;
    expect(lectures[';']).toEqual([
      moduleMembres.champs.map((c) => c.libelle),
      ...fiches.map((f) => moduleMembres.champs.map((c) => texteCellule(f[c.cle]))),
    ]);
    for (const s of [',', '\t']) {
      const formules = lectures[s].flat().filter((c) => /^[=+\-@\t\r]/.test(c));
      expect(formules, JSON.stringify(s)).toEqual([]);
    }
    await viderBase();
    const r = await importerCsv(moduleMembres, readFileSync(reecrit), { peutEcrire: true, enregistrer: enregistrementLocal(moduleMembres.table, U) });
    expect(r).toMatchObject({ ok: true, importees: HOSTILES.length, refusees: 0 });
    expect((await lireFiches(moduleMembres.table)).map(champs).sort(parCode)).toEqual(fiches.map(champs).sort(parCode));
  });

  it.skipIf(!SOFFICE)(`LibreOffice Calc makes no formula of any cell, whatever its separators${NOTE_LIBREOFFICE}`, async () => {
    const fiches = await hostiles();
    const texte = texteCsv(moduleMembres, fiches);
    // Its own default (",", formulas evaluated), splitting at tab, "," and ";" at once, and the French set.
    const reglages: Array<[string, string | null]> = [
      ['defaut', null],
      ['tab-virgule-pointvirgule', '9/44/59,34,76,1'],
      ['francais', OPTIONS_CSV],
    ];
    for (const [nom, options] of reglages) {
      writeFileSync(join(dossier, `hostile-${nom}.csv`), texte);
      soffice(...(options ? [`--infilter=CSV:${options}`] : []), '--convert-to', 'fods', '--outdir', dossier, join(dossier, `hostile-${nom}.csv`));
      const xml = readFileSync(join(dossier, `hostile-${nom}.fods`), 'utf8');
      expect(lignesFods(xml).length, nom).toBeGreaterThan(HOSTILES.length);
      expect(xml.match(/table:formula="[^"]*"/g) ?? [], nom).toEqual([]);
    }
  }, 600_000);
});
