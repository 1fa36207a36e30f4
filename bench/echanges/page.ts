// Code loaded into Chromium by the backup and CSV benchmark (bundled on the fly, never shipped).
// Each measure returns its time, the main thread's long tasks seen meanwhile, and what the
// reference needs to do the same work over the same bytes.
import { decoderBase64 } from '../../page/core/base64';
import { catalogueModules, moduleParId, resteAPayer } from '../../page/core/catalogue';
import { db } from '../../page/core/db';
import { lireFiches } from '../../page/core/store';
import { schemaBase } from '../../page/core/store/schema';
import { enregistrementLocal, fichierCsv, importerCsv, lireImportCsvHorsPage, preparerFichierCsv } from '../../page/exchange/csv';
import { importerPaquetSync, preparerPaquetSync } from '../../page/exchange/synchronisation';
import { lireTexteFichier } from '../../page/exchange/ecrans/lireFichier';
import { preparerSauvegarde, restaurerSauvegarde, type EtapeSauvegarde } from '../../page/exchange/sauvegarde';

export const PHRASE = 'phrase de banc 2026';
const membres = moduleParId('module3')!;

// Long tasks of the main thread, and the key derivations' spans (done by the engine off this thread).
const longues: { debut: number; duree: number }[] = [];
const noter = (entrees: PerformanceEntryList) => {
  for (const e of entrees) longues.push({ debut: e.startTime, duree: e.duration });
};
const observateur = new PerformanceObserver((liste) => noter(liste.getEntries()));
observateur.observe({ type: 'longtask', buffered: true });
const derivations: { debut: number; fin: number }[] = [];
const deriver = SubtleCrypto.prototype.deriveKey;
SubtleCrypto.prototype.deriveKey = function (this: SubtleCrypto, ...args: Parameters<SubtleCrypto['deriveKey']>) {
  const d = { debut: performance.now(), fin: Infinity };
  derivations.push(d);
  const p = deriver.apply(this, args);
  void p.then(() => (d.fin = performance.now()), () => (d.fin = performance.now()));
  return p;
};

/** Longest gap between two turns of a message loop: how long the thread stayed blocked. */
function battement(): () => number {
  const canal = new MessageChannel();
  let actif = true;
  let dernier = performance.now();
  let max = 0;
  canal.port1.onmessage = () => {
    const t = performance.now();
    max = Math.max(max, t - dernier);
    dernier = t;
    if (actif) canal.port2.postMessage(0);
  };
  canal.port2.postMessage(0);
  return () => {
    actif = false;
    canal.port1.close();
    return Math.max(max, performance.now() - dernier);
  };
}

export interface Mesure {
  ms: number;
  /** Time spent deriving keys (PBKDF2) within the measure. */
  derivationMs: number;
  /** Longest main-thread task, and the longest not overlapping a derivation. */
  longues: { debut: number; duree: number }[];
  plusLongueMs: number;
  plusLongueHorsDerivationMs: number;
  nombreLongues: number;
  /** Longest time the page could not answer (gap between two turns of a message loop). */
  blocageMs: number;
  etapes: Record<string, number>;
}

/** Runs `travail`, then waits a moment and takes the tasks the observer has not reported yet. */
async function mesurer<T>(travail: (etape: (e: string) => void) => Promise<T>): Promise<{ mesure: Mesure; valeur: T }> {
  const etapes: Record<string, number> = {};
  derivations.length = 0;
  const arreter = battement();
  const t0 = performance.now();
  const valeur = await travail((e) => (etapes[e] = performance.now() - t0));
  const t1 = performance.now();
  const blocageMs = arreter();
  await new Promise((r) => setTimeout(r, 300));
  noter(observateur.takeRecords());
  const dedans = longues.filter((l) => l.debut + l.duree > t0 && l.debut < t1);
  // The engine derives off the main thread: only a task lying wholly within a derivation's span is
  // counted as the derivation's.
  const horsDerivation = dedans.filter((l) => !derivations.some((d) => l.debut >= d.debut && l.debut + l.duree <= d.fin));
  const max = (v: { duree: number }[]) => v.reduce((m, l) => Math.max(m, l.duree), 0);
  return {
    valeur,
    mesure: {
      ms: t1 - t0,
      derivationMs: derivations.reduce((s, d) => s + (Math.min(d.fin, t1) - d.debut), 0),
      plusLongueMs: max(dedans),
      plusLongueHorsDerivationMs: max(horsDerivation),
      nombreLongues: dedans.length,
      blocageMs,
      longues: dedans.map((l) => ({ debut: Math.round(l.debut - t0), duree: Math.round(l.duree) })),
      etapes,
    },
  };
}

function varier(valeurs: Record<string, unknown>, i: number): Record<string, unknown> {
  const v: Record<string, unknown> = {};
  for (const [cle, x] of Object.entries(valeurs)) v[cle] = typeof x === 'string' && x.length > 12 ? `${x} ${i}` : x;
  return v;
}

function enveloppe(valeurs: Record<string, unknown>, prefixe: string, i: number) {
  const instant = new Date(Date.UTC(2026, 0, 1) + i * 60_000).toISOString();
  return {
    ...valeurs,
    id: `${prefixe}-${i}`,
    op_uuid: `op-${prefixe}-${i}`,
    version_enregistrement: 1,
    cree_le: instant,
    modifie_le: instant,
    est_exemple: false,
    est_formation: false,
  };
}

const PRENOMS = ['Bernadette', 'Jean', 'Marthe', 'Paul', 'Berthe', 'Joseph', 'Esther', 'Daniel', 'Ruth', 'Samuel', 'Noémie', 'Élie'];
const NOMS = ['Mabiala', 'Nkounkou', 'Bemba', 'Moukoko', 'Loubaki', 'Bernardin', 'Samba', 'Kimbembe', 'Ngoma', 'Bouanga'];
const deux = (n: number) => String(n).padStart(2, '0');

function membre(i: number): Record<string, unknown> {
  const options = (cle: string) => membres.champs.find((c) => c.cle === cle)?.options ?? [''];
  const services = options('commission_service');
  const statuts = options('statut');
  const valeurs: Record<string, unknown> = {
    code_membre: `MBR-${String(i).padStart(5, '0')}`,
    date_adhesion: `${deux(1 + (i % 28))}/${deux(1 + (i % 12))}/${2000 + (i % 27)}`,
    nom_complet: `${['Frère', 'Sœur'][i % 2]} ${PRENOMS[i % PRENOMS.length]} ${NOMS[(i * 7) % NOMS.length]} ${i}`,
    telephone: `+242 06 ${String(100000 + i).slice(0, 3)} ${deux(i % 100)} ${deux((i * 3) % 100)}`,
    commission_service: services[i % services.length],
    montant_attendu: 10000,
    montant_verse: (i * 250) % 15000,
    statut: statuts[i % statuts.length],
    // Now and then a note with a separator, quotes or a line break, so the quoting rule is exercised.
    observations: i % 5 === 0 ? `Paroisse Saint-Éloi; quartier "${i % 40}"${i % 10 === 0 ? '\nSuivi par le diacre' : ''}` : '',
  };
  valeurs.reste_a_payer = resteAPayer(valeurs);
  return valeurs;
}

/** Empties the module tables and writes `parModule` records into each (module examples, varied). */
export async function preparerSauvegardeBanc(parModule: number): Promise<number> {
  await Promise.all([...catalogueModules.map((m) => db.tableModule(m.table).clear()), db.journal.clear()]);
  for (const m of catalogueModules) {
    const exemples = m.exemples.length ? m.exemples : [{}];
    const fiches = Array.from({ length: parModule }, (_, i) =>
      enveloppe(m.id === 'module3' ? membre(i) : varier({ ...exemples[i % exemples.length] }, i), m.table, i),
    );
    await db.tableModule(m.table).bulkPut(fiches as never[]);
  }
  return parModule * catalogueModules.length;
}

/** Replaces the members table with `n` members (the CSV measures). */
export async function preparerMembres(n: number): Promise<number> {
  await db.tableModule(membres.table).clear();
  await db.tableModule(membres.table).bulkPut(Array.from({ length: n }, (_, i) => enveloppe(membre(i), 'membre', i)) as never[]);
  return n;
}

let fichierSauvegarde = '';

/** The page keeps the file as bytes too: a big one is handed to the pilot in slices. */
let octetsSauvegarde = new Uint8Array();

export async function exporterSauvegarde(): Promise<Mesure & { octets: number }> {
  const { mesure, valeur } = await mesurer((etape) =>
    preparerSauvegarde(PHRASE, { surEtape: (e: EtapeSauvegarde) => etape(e) }),
  );
  if (!valeur.ok) throw new Error(valeur.message);
  octetsSauvegarde = decoderBase64(valeur.fichier.contenuBase64);
  fichierSauvegarde = new TextDecoder().decode(octetsSauvegarde);
  return { ...mesure, octets: octetsSauvegarde.length };
}

/** The last backup file's text, for the reference. */
export const texteSauvegarde = () => fichierSauvegarde;

/** A slice of the last backup file's text (ASCII: characters are bytes). */
export const trancheSauvegarde = (debut: number, fin: number) => fichierSauvegarde.slice(debut, fin);

/**
 * The reference's store side: the records now in the module tables written again, with the bare
 * IndexedDB interface (no library, no journal, no slices), into a database of the same tables and
 * indexes, its tables cleared first, in one transaction. Returns its milliseconds (reading not counted).
 */
export async function ecritureBruteReference(): Promise<{ ms: number; fiches: number }> {
  const parTable = await Promise.all(catalogueModules.map(async (m) => [m.table, await lireFiches(m.table)] as const));
  // Kept from one run to the next: like the restore, the write replaces the records already there.
  const nom = 'banc_reference_ecriture';
  const base = await new Promise<IDBDatabase>((ok, ko) => {
    const r = indexedDB.open(nom, 1);
    r.onupgradeneeded = () => {
      for (const [table, definition] of Object.entries(schemaBase(catalogueModules))) {
        const [cle, ...index] = definition.split(',').map((x) => x.trim());
        const magasin = r.result.createObjectStore(table, { keyPath: cle.replace(/^[&]/, '') });
        for (const i of index) magasin.createIndex(i.replace(/^[&]/, ''), i.replace(/^[&]/, ''), { unique: i.startsWith('&') });
      }
    };
    r.onsuccess = () => ok(r.result);
    r.onerror = () => ko(r.error);
  });
  const t0 = performance.now();
  await new Promise<void>((ok, ko) => {
    const t = base.transaction(parTable.map(([table]) => table), 'readwrite');
    for (const [table, fiches] of parTable) {
      const magasin = t.objectStore(table);
      magasin.clear();
      for (const f of fiches) magasin.put(f);
    }
    t.oncomplete = () => ok();
    t.onerror = () => ko(t.error);
  });
  const ms = performance.now() - t0;
  base.close();
  return { ms, fiches: parTable.reduce((n, [, f]) => n + f.length, 0) };
}

/** From the chosen file (a Blob read as the dialog reads it) to the tables replaced. */
export async function restaurerSauvegardeBanc(): Promise<Mesure & { lignes: number; ignorees: number }> {
  const fichier = new Blob([fichierSauvegarde], { type: 'application/json' });
  const { mesure, valeur } = await mesurer(async (etape) => {
    const texte = await lireTexteFichier(fichier);
    etape('fichier lu');
    return restaurerSauvegarde(texte, PHRASE, 'banc', { surEtape: (e: EtapeSauvegarde) => etape(e) });
  });
  if (!valeur.ok) throw new Error(valeur.message);
  return { ...mesure, lignes: valeur.resultat.lignesRestaurees, ignorees: valeur.resultat.lignesIgnorees };
}

let octetsCsv = new Uint8Array();

/** The members table as the screen lists it, and the module's fields, for the reference. */
export async function donneesCsv() {
  const fiches = await lireFiches(membres.table);
  return { fiches, champs: membres.champs.map((c) => ({ cle: c.cle, libelle: c.libelle, type: c.type })) };
}

/** The listed records (already in memory on the screen) → the file handed to the host's save. */
export async function exporterCsv(): Promise<Mesure & { octets: number; lignes: number }> {
  const fiches = await lireFiches(membres.table);
  const jour = new Date();
  const { mesure, valeur } = await mesurer(async () => preparerFichierCsv(membres, fiches, jour));
  if (!valeur) throw new Error('aucune fiche');
  // The worker's file must be the page's, byte for byte.
  if (valeur.contenuBase64 !== fichierCsv(membres, fiches, jour)!.contenuBase64) throw new Error('CSV du travailleur différent');
  octetsCsv = decoderBase64(valeur.contenuBase64);
  return { ...mesure, octets: octetsCsv.length, lignes: fiches.length };
}

export const texteCsv = () => new TextDecoder().decode(octetsCsv);

/** The file's bytes → the values of the records it would create (nothing written). */
export async function lireCsv(): Promise<Mesure & { lignes: number }> {
  const { mesure, valeur } = await mesurer(async () => lireImportCsvHorsPage(membres, octetsCsv));
  if (!valeur.ok) throw new Error(valeur.message);
  return { ...mesure, lignes: valeur.valeurs.length };
}

/** The whole import into an emptied members table: read, then one journalled save per line. */
export async function importerCsvBanc(): Promise<Mesure & { importees: number; refusees: number }> {
  await db.tableModule(membres.table).clear();
  const { mesure, valeur } = await mesurer(async () =>
    importerCsv(membres, octetsCsv, { peutEcrire: true, enregistrer: enregistrementLocal(membres.table, 'banc') }),
  );
  if (!valeur.ok) throw new Error(valeur.message);
  return { ...mesure, importees: valeur.importees, refusees: valeur.refusees };
}

let textePaquet = '';

/** Every module table → the synchronisation file handed to the host's save (Base64). */
export async function exporterPaquetBanc(): Promise<Mesure & { octets: number }> {
  const { mesure, valeur } = await mesurer(async () => preparerPaquetSync('banc'));
  textePaquet = new TextDecoder().decode(decoderBase64(valeur.contenuBase64));
  return { ...mesure, octets: textePaquet.length };
}

export const texteDuPaquet = () => textePaquet;

/** The last package into emptied tables: every record new here, each journalled. */
export async function importerPaquetBanc(): Promise<Mesure & { ajoutes: number }> {
  await Promise.all([...catalogueModules.map((m) => db.tableModule(m.table).clear()), db.journal.clear()]);
  const { mesure, valeur } = await mesurer(() => importerPaquetSync(textePaquet, 'banc'));
  if (!valeur.ok) throw new Error(valeur.message);
  return { ...mesure, ajoutes: valeur.ajoutes };
}
