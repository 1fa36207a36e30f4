// Code loaded into the engine by the data-core benchmark (bundled on the fly, never shipped).
// Work is cut into batches so that no single call outlasts a WebDriver command.
import { hacherSecret } from '../../page/core/comptes/hachage';
import { db } from '../../page/core/db';
import { verifierJournal } from '../../page/core/journal/lecture';
import { enregistrerFiche, lireFiches } from '../../page/core/store';

const TABLE = 'caisse_velisa';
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

/** Saves records `debut`…`debut + n - 1` one by one, each with its journal entry; milliseconds. */
export async function ecrireLot(debut: number, n: number) {
  const t0 = performance.now();
  for (let i = debut; i < debut + n; i++) await enregistrerFiche(TABLE, valeurs(i), 'bench');
  return performance.now() - t0;
}

/** The same records put with the bare IndexedDB API, one read-write transaction each; milliseconds. */
export async function ecrireLotReference(debut: number, n: number) {
  const base = await ouvrirReference();
  const t0 = performance.now();
  for (let i = debut; i < debut + n; i++) {
    const tx = base.transaction('fiches', 'readwrite');
    tx.objectStore('fiches').put({ id: crypto.randomUUID(), ...valeurs(i) });
    await new Promise<void>((ok, ko) => {
      tx.oncomplete = () => ok();
      tx.onerror = () => ko(tx.error);
    });
  }
  const ms = performance.now() - t0;
  base.close();
  return ms;
}

/** Reads the whole module table (median of 5) and the whole reference store the bare way. */
export async function lire() {
  const durees: number[] = [];
  let lues = 0;
  for (let i = 0; i < 5; i++) {
    const t = performance.now();
    lues = (await lireFiches(TABLE)).length;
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
  return { lectureMs: mediane(durees), lues, lectureReferenceMs: mediane(brutes) };
}

export async function verifier() {
  const t = performance.now();
  const verification = await verifierJournal();
  return { verification, ms: performance.now() - t };
}
