// Code loaded into the browser by the data-core benchmark (bundled on the fly, never shipped).
import { hacherSecret } from '../../page/core/comptes/hachage';
import { db } from '../../page/core/db';
import { verifierJournal } from '../../page/core/journal/lecture';
import { enregistrerFiche, lireFiches } from '../../page/core/store';

const mediane = (v: number[]) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];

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

/**
 * Floor of the engine: the same records put with the bare IndexedDB API, one read-write
 * transaction each (no envelope, no journal, no tombstones).
 */
export async function mesurerReference(n: number) {
  await requete(indexedDB.deleteDatabase('bench_reference'));
  const ouverture = indexedDB.open('bench_reference', 1);
  ouverture.onupgradeneeded = () => ouverture.result.createObjectStore('fiches', { keyPath: 'id' });
  const base = await requete(ouverture);
  const t0 = performance.now();
  for (let i = 0; i < n; i++) {
    const tx = base.transaction('fiches', 'readwrite');
    tx.objectStore('fiches').put({ id: crypto.randomUUID(), ...valeurs(i) });
    await new Promise<void>((ok, ko) => {
      tx.oncomplete = () => ok();
      tx.onerror = () => ko(tx.error);
    });
  }
  const ecritureMs = performance.now() - t0;
  const t1 = performance.now();
  const lues = (await requete(base.transaction('fiches').objectStore('fiches').getAll())).length;
  const lectureMs = performance.now() - t1;
  base.close();
  return { ecritureMs, lectureMs, lues };
}

/** Saves `n` cash movements one by one (each journalled), then reads the whole table. */
export async function mesurerStockage(n: number) {
  await Promise.all(db.tables.map((t) => t.clear()));
  const t0 = performance.now();
  for (let i = 0; i < n; i++) {
    await enregistrerFiche('caisse_velisa', valeurs(i), 'bench');
  }
  const ecritureMs = performance.now() - t0;
  const lectures: number[] = [];
  let lues = 0;
  for (let i = 0; i < 5; i++) {
    const t = performance.now();
    lues = (await lireFiches('caisse_velisa')).length;
    lectures.push(performance.now() - t);
  }
  const t1 = performance.now();
  const verification = await verifierJournal();
  const verificationMs = performance.now() - t1;
  return { ecritureMs, lectureMs: mediane(lectures), lues, verification, verificationMs };
}
