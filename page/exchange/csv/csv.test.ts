import { beforeEach, describe, expect, it } from 'vitest';
import { appliquerChampsCalcules, moduleMembres, moduleReunions, valeursParDefaut, type Champ } from '../../core/catalogue';
import { dateDuJour } from '../../core/dates';
import { db } from '../../core/db';
import { viderBase } from '../../essais/base';
import { lireJournalComplet, verifierJournal } from '../../core/journal';
import { decoderBase64 } from '../../hote/sorties';
import { enregistrerFiche, lireFiches, type Fiche } from '../../core/store';
import {
  citerValeur,
  enregistrementLocal,
  fichierCsv,
  importerCsv,
  lireImportCsv,
  MESSAGE_CSV_ILLISIBLE,
  MESSAGE_CSV_VIDE,
  MESSAGE_IMPORT_LECTEUR,
  messageExportCsv,
  neutraliserFormule,
  retablirFormule,
  texteCsv,
} from '.';
import { decoderCsv } from './decodage';
import { LIGNES_PAR_GROUPE, nombreCellule } from './import';
import { analyserLigne, decouperLignes } from './lecture';
import { MENTION_WINDOWS_1252, messageAucuneColonne, messageGuillemetOuvert } from './messages';

const U = 'admin01';
const utf8 = (t: string) => new TextEncoder().encode(t);
const latin1 = (t: string) => Uint8Array.from([...t].map((c) => c.charCodeAt(0)));
const local = { peutEcrire: true, enregistrer: enregistrementLocal(moduleMembres.table, U) };

beforeEach(viderBase);

const petitModule = {
  nom: 'Essai',
  champs: [
    { cle: 'texte', libelle: 'Texte', type: 'texte' },
    { cle: 'montant', libelle: 'Montant', type: 'montant' },
  ] as Champ[],
};

describe('writing', () => {
  it('BOM, headings, ";" and CR LF between lines, none after the last; numbers plain', () => {
    const texte = texteCsv(petitModule, [
      { texte: 'a', montant: 25000 },
      { texte: null, montant: 10.5 },
      { montant: -5 },
      { texte: true, montant: undefined },
    ]);
    expect(texte).toBe('\uFEFFTexte;Montant\r\na;25000\r\n;10.5\r\n;-5\r\ntrue;');
  });

  it.each([
    ['plain', 'plain'],
    ['  blancs devant', '  blancs devant'],
    ['a;b', '"a;b"'],
    ['dit "oui"', '"dit ""oui"""'],
    ['ligne 1\nligne 2', '"ligne 1\nligne 2"'],
    ['ligne 1\r\nligne 2', '"ligne 1\r\nligne 2"'],
    ['=SOMME(A1:A9)', "'=SOMME(A1:A9)"],
    ['+242 06 541 27 83', "'+242 06 541 27 83"],
    ['-rien', "'-rien"],
    ['@cmd', "'@cmd"],
    ['\tx', '"\'\tx"'],
    ['\rx', '"\'\rx"'],
    ["'=déjà", "''=déjà"],
    ["l'=x", "l'=x"],
    ["'simple", "'simple"],
    ['a,b', '"a,b"'],
    ['a\tb', '"a\tb"'],
    ['abc,=20+30', '"abc,\'=20+30"'],
    ['abc\t=20+30', '"abc\t\'=20+30"'],
    ['a;@cmd', '"a;\'@cmd"'],
    ['3,-5', '"3,\'-5"'],
    ['x,+1', '"x,\'+1"'],
    ["a,'=b", '"a,\'\'=b"'],
    ['l1\n=2+2', '"l1\n\'=2+2"'],
    ['=1,=2', '"\'=1,\'=2"'],
    ['a, =1', '"a, =1"'],
    ['a,"=2+2"', `"a,""'=2+2"""`],
    ['dit "-non"', `"dit ""'-non"""`],
  ])('text %j is written %j', (valeur, cellule) => {
    expect(texteCsv(petitModule, [{ texte: valeur }]).split('\r\n').slice(1).join('\r\n')).toBe(`${cellule};`);
  });

  it.each(['=1+1', "'=1+1", "''@x", '-', "'", 'texte', "'texte", '\t', '+'])('guarding %j and reading it back gives it unchanged', (v) => {
    expect(retablirFormule(neutraliserFormule(v))).toBe(v);
    expect(citerValeur('a"b')).toBe('"a""b"');
  });

  it('guarding then reading back gives every text up to five characters of separators, quotes and formula signs unchanged', () => {
    const signes = [',', ';', '\t', '\r', '\n', '"', "'", '=', '-', 'a'];
    let textes = [''];
    for (let n = 0; n < 5; n++) textes = textes.flatMap((t) => signes.map((c) => t + c));
    const fautifs = textes.filter((t) => retablirFormule(neutraliserFormule(t)) !== t);
    expect(fautifs).toEqual([]);
  });

  it.each([
    'abc,=20+30',
    'abc\t=20+30',
    "a,'=b",
    "a,''@b",
    '=1;+2,-3\t@4',
    'l1\r\n=2+2',
    'dit "=oui",=non',
    "l'été, -5 °C",
  ])('%j goes through a whole file and comes back unchanged', (valeur) => {
    const r = lireImportCsv(petitModule, utf8(texteCsv(petitModule, [{ texte: valeur, montant: 1 }])));
    if (!r.ok) throw new Error(r.message);
    expect(r.valeurs[0].texte).toBe(valeur);
  });

  it('file name, media type, empty list and messages', () => {
    const fiches = [{ id: 'x', nom_complet: 'Sœur Gloria' }] as unknown as Fiche[];
    const f = fichierCsv(moduleMembres, fiches, new Date(2026, 11, 1));
    expect(f).toMatchObject({ nomFichier: 'module3-01-12-2026.csv', typeMedia: 'text/csv;charset=utf-8' });
    const texte = new TextDecoder('utf-8', { ignoreBOM: true }).decode(decoderBase64(f?.contenuBase64 ?? ''));
    expect(texte.startsWith('\uFEFFMatricule;Date arrivée;Nom et prénom;')).toBe(true);
    expect(texte).not.toMatch(/\bx\b/);
    expect(fichierCsv(moduleMembres, [])).toBeNull();
    expect(messageExportCsv(3, { ok: true, message: 'Fichier enregistré dans : /m.csv' })).toBe('3 ligne(s) CSV exportée(s). Fichier enregistré dans : /m.csv');
    expect(messageExportCsv(3, { ok: false, message: 'Échec' })).toBe('Échec');
  });
});

describe('reading', () => {
  it.each<[string, string, string[]]>([
    ['a;b', ';', ['a', 'b']],
    [' a ; b ', ';', ['a', 'b']],
    ['a;;', ';', ['a', '', '']],
    ['"a;b";c', ';', ['a;b', 'c']],
    ['"dit ""oui""";x', ';', ['dit "oui"', 'x']],
    ['x"y;z"w;v', ';', ['xy;zw', 'v']],
    ['"a,b",c', ',', ['a,b', 'c']],
    ['"l1\r\nl2";x', ';', ['l1\r\nl2', 'x']],
  ])('line %j with %j gives %j', (ligne, sep, cellules) => {
    expect(analyserLigne(ligne, sep)).toEqual(cellules);
  });

  it('splits at line ends outside quotes only and drops blank lines', () => {
    expect(decouperLignes('h1;h2\r\n\r\n  \n"a\r\nb";"c\nd"\nx;y\r\n')).toEqual(['h1;h2', '"a\r\nb";"c\nd"', 'x;y']);
  });

  it('refuses a quote left open, naming its line', () => {
    expect(() => decouperLignes('h\na\n"b\nc')).toThrow(messageGuillemetOuvert(3));
  });

  it.each<[string, number]>([
    ['25 000,50', 25000.5],
    ['25\u00A0000', 25000],
    ['1.234,5', 0],
    ['douze', 0],
    ['', 0],
    ['-3', -3],
    ['0x10', 0],
    ['10.5', 10.5],
  ])('number cell %j reads %d', (cellule, n) => {
    expect(nombreCellule(cellule)).toBe(n);
  });

  it.each<[string, Uint8Array, string, boolean]>([
    ['UTF-8 with its mark', utf8('\uFEFFNom et prénom\nAndré'), 'André', false],
    ['UTF-8 without mark', utf8('nom et prénom\nSœur Ève'), 'Sœur Ève', false],
    ['Windows-1252', Uint8Array.from([...utf8('NOM_COMPLET\n'), 0x41, 0x6e, 0x64, 0x72, 0xe9, 0x20, 0x9c, 0x80]), 'André œ€', true],
    // Each half of a UTF-16 pair encoded on its own: a lone one is repaired, a whole pair joined back.
    ['UTF-8 holding a lone surrogate', Uint8Array.from([...utf8('\uFEFFnom et prénom\nAndré '), 0xed, 0xa0, 0x80, ...utf8(' fin')]), 'André \uFFFD fin', false],
    ['UTF-8 holding a pair half by half', Uint8Array.from([...utf8('nom et prénom\nSœur '), 0xed, 0xa0, 0xbd, 0xed, 0xb8, 0x80]), 'Sœur 😀', false],
    ['UTF-8 holding a low half first', Uint8Array.from([...utf8('nom et prénom\n'), 0xed, 0xb8, 0x80, 0xed, 0xa0, 0xbd, ...utf8('é')]), '\uFFFD\uFFFDé', false],
  ])('%s', (_cas, octets, nom, windows) => {
    const r = lireImportCsv(moduleMembres, octets);
    expect(r).toMatchObject({ ok: true, windows1252: windows });
    if (r.ok) expect(r.valeurs[0].nom_complet).toBe(nom);
  });

  it('a record imported from a file holding a lone surrogate is stored well-formed', async () => {
    const octets = Uint8Array.from([...utf8('Nom et prénom;Observations\nAwa;Paix '), 0xed, 0xb0, 0x80]);
    expect(await importerCsv(moduleMembres, octets, local)).toMatchObject({ ok: true, importees: 1 });
    const [f] = await lireFiches(moduleMembres.table);
    expect(f).toMatchObject({ nom_complet: 'Awa', observations: 'Paix \uFFFD' });
    expect(JSON.stringify(f)).not.toMatch(/\\ud[89a-f]/i);
  });

  it.each<[string, Uint8Array, string]>([
    ['empty', new Uint8Array(0), MESSAGE_CSV_VIDE],
    ['headings only', utf8('\uFEFFMatricule;Statut\r\n\r\n'), MESSAGE_CSV_VIDE],
    ['UTF-16', Uint8Array.from([0xff, 0xfe, 0x41, 0x00]), MESSAGE_CSV_ILLISIBLE],
    ['binary', Uint8Array.from([0x4e, 0x00, 0x0a, 0x41]), MESSAGE_CSV_ILLISIBLE],
    ['no heading matches', utf8('Nom et prenom;Tél WhatsApp\nAndré;06'), messageAucuneColonne(moduleMembres.nom)],
    ['quote left open', utf8('Statut\n"Actif'), messageGuillemetOuvert(2)],
  ])('%s is refused', (_cas, octets, message) => {
    expect(lireImportCsv(moduleMembres, octets)).toEqual({ ok: false, message });
  });

  it('maps headings by key or label in any case, reads commas, leaves missing cells to automatic values', () => {
    const r = lireImportCsv(moduleMembres, utf8('NOM_COMPLET,cotisation PRÉVUE,Cotisation versée,inconnue\nAndré,"25 000,50",1000,zz\nBéa\n'));
    if (!r.ok) throw new Error(r.message);
    expect(r.valeurs[0]).toMatchObject({ est_exemple: false, nom_complet: 'André', montant_attendu: 25000.5, montant_verse: 1000, reste_a_payer: 24000.5 });
    expect(r.valeurs[0]).not.toHaveProperty('inconnue');
    expect(r.valeurs[1]).toMatchObject({ nom_complet: 'Béa', date_adhesion: dateDuJour(), reste_a_payer: 0 });
    expect(r.valeurs[1]).not.toHaveProperty('montant_attendu');
    expect(String(r.valeurs[1].code_membre)).toMatch(/^MEM-\d{4}-\d{4}$/);
  });
});

describe('import into the store', () => {
  it('export then import gives the same field values under new identities, one CREATION each', async () => {
    const valeurs: Record<string, string | number>[] = [
      { nom_complet: 'Sœur Gloria « ; »', telephone: '+242 05 318 64 90', montant_attendu: 10000, montant_verse: 5000, statut: 'Actif', observations: 'Chorale\r\nseconde ligne "citée"' },
      { nom_complet: '=HYPERLINK("http://x")', telephone: '-', montant_attendu: 0, montant_verse: 0, statut: 'Nouveau', observations: "'@déjà" },
      { nom_complet: 'Frère Arsène', code_membre: 'MBR-1', date_adhesion: '12/01/2026', commission_service: 'Enseignement', montant_attendu: 250, montant_verse: 1000, statut: 'Responsable', observations: '' },
    ];
    const sources: Fiche[] = [];
    for (const v of valeurs) {
      const complet = appliquerChampsCalcules(moduleMembres, { ...valeursParDefaut(moduleMembres), ...v });
      sources.push(await enregistrerFiche(moduleMembres.table, complet, U));
    }
    const texte = texteCsv(moduleMembres, sources);
    await db.table(moduleMembres.table).clear();

    const r = await importerCsv(moduleMembres, utf8(texte), local);
    expect(r).toEqual({ ok: true, message: '3 ligne(s) importée(s) depuis le fichier CSV.', importees: 3, refusees: 0 });
    const importees = await lireFiches(moduleMembres.table);
    const cles = moduleMembres.champs.map((c) => c.cle);
    const champs = (f: Record<string, unknown>) => Object.fromEntries(cles.map((k) => [k, f[k] ?? '']));
    const parNom = (a: Record<string, unknown>, b: Record<string, unknown>) => String(a.nom_complet).localeCompare(String(b.nom_complet));
    expect(importees.map(champs).sort(parNom)).toEqual(sources.map(champs).sort(parNom));
    expect(importees.every((f) => !sources.some((s) => s.id === f.id) && f.version_enregistrement === 1)).toBe(true);
    expect((await lireJournalComplet()).filter((e) => e.action === 'CREATION').length).toBe(6);
    expect((await verifierJournal()).intact).toBe(true);
  });

  it('counts rows the save refuses apart and keeps the others', async () => {
    const lignes = ['Nom et prénom', 'A', 'x'.repeat(100_001), 'B'].join('\n');
    const r = await importerCsv(moduleMembres, utf8(lignes), local);
    expect(r).toMatchObject({ ok: true, importees: 2, refusees: 1 });
    expect(r.message).toBe(
      '2 ligne(s) importée(s) depuis le fichier CSV. 1 ligne(s) refusée(s) ; première raison : Fiche refusée : le champ « nom_complet » dépasse 100000 caractères.',
    );
    expect((await lireFiches(moduleMembres.table)).map((f) => f.nom_complet).sort()).toEqual(['A', 'B']);
  });

  it('a file longer than one group: every line stored, journalled in line order, one refusal in a later group counted', async () => {
    const n = 2 * LIGNES_PAR_GROUPE + 3;
    const noms = Array.from({ length: n }, (_, i) => (i === LIGNES_PAR_GROUPE + 1 ? 'x'.repeat(100_001) : `Membre ${i}`));
    const r = await importerCsv(moduleMembres, utf8(['Nom et prénom', ...noms].join('\n')), local);
    expect(r).toMatchObject({ ok: true, importees: n - 1, refusees: 1 });
    expect(r.message).toMatch(new RegExp(`^${n - 1} ligne\\(s\\) importée\\(s\\) depuis le fichier CSV\\. 1 ligne\\(s\\) refusée\\(s\\) ; première raison : Fiche refusée`));
    const fiches = await lireFiches(moduleMembres.table);
    expect(fiches.map((f) => f.nom_complet).sort()).toEqual(noms.filter((_, i) => i !== LIGNES_PAR_GROUPE + 1).sort());
    // Journal entries follow the file's lines.
    const journal = (await lireJournalComplet()).filter((e) => e.action === 'CREATION');
    const parId = new Map(fiches.map((f) => [`${moduleMembres.table}:${f.id}`, f.nom_complet]));
    expect(journal.map((e) => parId.get(String(e.cible)))).toEqual(noms.filter((_, i) => i !== LIGNES_PAR_GROUPE + 1));
    expect((await verifierJournal()).intact).toBe(true);
  });

  it('a Windows-1252 file says it was converted', async () => {
    const r = await importerCsv(moduleReunions, latin1('Thème & passage\nPén'), {
      peutEcrire: true,
      enregistrer: enregistrementLocal(moduleReunions.table, U),
    });
    expect(r.message).toBe(`1 ligne(s) importée(s) depuis le fichier CSV. ${MENTION_WINDOWS_1252}`);
    expect((await lireFiches(moduleReunions.table))[0].theme_rencontre).toBe('Pén');
  });

  it('a reader is refused before anything is read', async () => {
    expect(await importerCsv(moduleMembres, utf8('Statut\nActif'), { ...local, peutEcrire: false })).toMatchObject({ ok: false, message: MESSAGE_IMPORT_LECTEUR });
    expect(await db.table(moduleMembres.table).count()).toBe(0);
  });

  it('decodes strictly: a lone 0xE9 is not UTF-8', () => {
    expect(decoderCsv(Uint8Array.from([0x41, 0xe9])).encodage).toBe('windows-1252');
    expect(decoderCsv(utf8('Aé')).encodage).toBe('utf-8');
  });
});
