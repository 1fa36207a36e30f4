// Code loaded into the engine by the data-core benchmark (bundled on the fly, never shipped).
// Work is cut into batches so that no single call outlasts a WebDriver command.
import { hacherSecret } from '../../page/core/comptes/hachage';
import { db } from '../../page/core/db';
import { verifierJournal } from '../../page/core/journal/lecture';
import { enregistrerFiche, lireFiches } from '../../page/core/store';

const TABLE = 'caisse_velisa';
/** Saves made one at a time go to another table, so that the read measures exactly FICHES records. */
const TABLE_UNE = 'reunions_priere';
const BASE_REFERENCE = 'bench_reference';
const mediane = (v: number[]) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];

function valeurs(i: number) {
  return {
    numero_piece: `CAI-2026-${String(i).padStart(5, '0')}`,
    date_mouvement: '29/11/2026',
    type_mouvement: i % 3 === 0 ? 'Sortie (Dépense / Aide)' : 'Entrée (Offrande / Don)',
    categorie_caisse: 'Offrande réunion',
    beneficiaire_donateur: `Assemblée hebdomadaire ${i}`,
    montant_mvt: 1000 + i,
    mode_paiement: 'Espèces',
    statut: 'Validée',
    observations: 'Collecte comptée par deux trésoriers en fin de prière.',
  };
}

function requete<T>(r: IDBRequest<T>): Promise<T> {
  return new Promise((ok, ko) => {
    r.onsuccess = () => ok(r.result);
    r.onerror = () => ko(r.error);
  });
}

function fin(tx: IDBTransaction): Promise<void> {
  return new Promise((ok, ko) => {
    tx.oncomplete = () => ok();
    tx.onerror = () => ko(tx.error);
    tx.onabort = () => ko(tx.error);
  });
}

function ouvrirReference(): Promise<IDBDatabase> {
  const ouverture = indexedDB.open(BASE_REFERENCE, 1);
  ouverture.onupgradeneeded = () => ouverture.result.createObjectStore('fiches', { keyPath: 'id' });
  return requete(ouverture);
}

/** Milliseconds of one PBKDF2 digest, median of `tours` runs. */
export async function mesurerPbkdf2(secret: string, selHex: string, iterations: number, tours: number) {
  const durees: number[] = [];
  let empreinte = '';
  for (let i = 0; i < tours; i++) {
    const t0 = performance.now();
    empreinte = await hacherSecret(secret, selHex, iterations);
    durees.push(performance.now() - t0);
  }
  return { ms: mediane(durees), empreinte };
}

/** Empties the application's tables and the reference database. */
export async function preparer() {
  await Promise.all(db.tables.map((t) => t.clear()));
  const base = await ouvrirReference();
  const tx = base.transaction('fiches', 'readwrite');
  tx.objectStore('fiches').clear();
  await new Promise<void>((ok) => (tx.oncomplete = () => ok()));
  base.close();
  return true;
}

/** Saves records `debut`…`debut + n - 1` fired together, each with its journal entry; milliseconds. */
export async function ecrireLot(debut: number, n: number) {
  const t0 = performance.now();
  await Promise.all(Array.from({ length: n }, (_, k) => enregistrerFiche(TABLE, valeurs(debut + k), 'bench')));
  return performance.now() - t0;
}

/** The same records put with the bare IndexedDB API in one read-write transaction; milliseconds. */
export async function ecrireLotReference(debut: number, n: number) {
  const base = await ouvrirReference();
  const t0 = performance.now();
  const tx = base.transaction('fiches', 'readwrite');
  for (let i = debut; i < debut + n; i++) tx.objectStore('fiches').put({ id: crypto.randomUUID(), ...valeurs(i) });
  await fin(tx);
  const ms = performance.now() - t0;
  base.close();
  return ms;
}

/** Saves records one at a time, each awaited before the next; milliseconds. */
export async function ecrireUneParUne(debut: number, n: number) {
  const t0 = performance.now();
  for (let i = debut; i < debut + n; i++) await enregistrerFiche(TABLE_UNE, valeurs(i), 'bench');
  return performance.now() - t0;
}

/** The same with the bare IndexedDB API, one read-write transaction each; milliseconds. */
export async function ecrireUneParUneReference(debut: number, n: number) {
  const base = await ouvrirReference();
  const t0 = performance.now();
  for (let i = debut; i < debut + n; i++) {
    const tx = base.transaction('fiches', 'readwrite');
    tx.objectStore('fiches').put({ id: crypto.randomUUID(), ...valeurs(i) });
    await fin(tx);
  }
  const ms = performance.now() - t0;
  base.close();
  return ms;
}

/**
 * Reads the whole module table: first right after the database is opened again, then warm
 * (median of 5), and the whole reference store the bare way (median of 5).
 */
export async function lire() {
  db.close();
  await db.open();
  const t0 = performance.now();
  const lues = (await lireFiches(TABLE)).length;
  const premiereMs = performance.now() - t0;
  const durees: number[] = [];
  for (let i = 0; i < 5; i++) {
    const t = performance.now();
    await lireFiches(TABLE);
    durees.push(performance.now() - t);
  }
  const base = await ouvrirReference();
  const brutes: number[] = [];
  for (let i = 0; i < 5; i++) {
    const t = performance.now();
    await requete(base.transaction('fiches').objectStore('fiches').getAll());
    brutes.push(performance.now() - t);
  }
  base.close();
  return { premiereMs, lectureMs: mediane(durees), lues, lectureReferenceMs: mediane(brutes) };
}

export async function verifier() {
  const t = performance.now();
  const verification = await verifierJournal();
  return { verification, ms: performance.now() - t };
}
