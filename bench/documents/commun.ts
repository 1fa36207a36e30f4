// Shared by the documents benchmark's two pilots: the records, the timing hooks put into the page,
// medians and the report file.
import { mkdir, writeFile } from 'node:fs/promises';
import { cpus, loadavg } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import type { Page } from 'playwright-core';

export const RESULTATS = join(fileURLToPath(new URL('.', import.meta.url)), '..', 'results');

export const mediane = (v: readonly number[]): number => {
  const t = v.filter(Number.isFinite).sort((a, b) => a - b);
  return t.length ? t[Math.floor(t.length / 2)] : NaN;
};

export const etendue = (v: readonly number[]): string => {
  const t = v.filter(Number.isFinite);
  return t.length ? `${Math.min(...t).toFixed(0)}–${Math.max(...t).toFixed(0)}` : '—';
};

export function charge(): string {
  return `charge de la machine (moyenne 1 min) : ${loadavg()[0].toFixed(2)} sur ${cpus().length} cœurs`;
}

export async function ecrireRapport(fichier: string, lignes: readonly string[]): Promise<void> {
  console.log(lignes.join('\n'));
  await mkdir(RESULTATS, { recursive: true });
  await writeFile(join(RESULTATS, fichier), `${lignes.join('\n')}\n`);
}

const SENS = ['Entrée (Offrande / Don)', 'Sortie (Dépense / Aide)'];
const RUBRIQUES = ['Offrande réunion', 'Don retraite', 'Entraide malade', 'Sonorisation & Chaises', 'Transport évangélisation'];
const REGLEMENTS = ['Espèces', 'Mobile Money', 'Virement'];
const STATUTS = ['Validée', 'Justificatif joint', 'En attente', 'Annulée'];
const NOMS = ['Sœur Bernadette Mabiala', 'Frère Jean Nkounkou', 'Famille Loubaki', 'Assemblée du jeudi', 'Frère Élie Samba'];
const deux = (n: number) => String(n).padStart(2, '0');

/** A cash-box record as the store keeps it, envelope included. */
export function ficheCaisse(i: number): Record<string, unknown> {
  const instant = new Date(Date.UTC(2026, 0, 1) + i * 3_600_000).toISOString();
  return {
    numero_piece: `CAI-2026-${String(i + 1).padStart(5, '0')}`,
    date_mouvement: `${deux(1 + (i % 28))}/${deux(1 + (i % 12))}/2026`,
    type_mouvement: SENS[i % 3 === 0 ? 1 : 0],
    categorie_caisse: RUBRIQUES[i % RUBRIQUES.length],
    beneficiaire_donateur: `${NOMS[i % NOMS.length]} ${i + 1}`,
    montant_mvt: 500 * (1 + (i % 60)),
    mode_paiement: REGLEMENTS[i % REGLEMENTS.length],
    statut: STATUTS[i % STATUTS.length],
    observations: i % 4 === 0 ? 'Collecte comptée par deux trésoriers en fin de prière.' : '',
    id: `banc-caisse-${i}`,
    op_uuid: `op-banc-caisse-${i}`,
    version_enregistrement: 1,
    cree_le: instant,
    modifie_le: instant,
    est_exemple: false,
    est_formation: false,
  };
}

/** Writes records straight into one table of the page's database. */
export async function ecrireFiches(page: Page, table: string, fiches: readonly Record<string, unknown>[]): Promise<void> {
  await page.evaluate(
    async ({ table, fiches }) => {
      const base = await new Promise<IDBDatabase>((ok, ko) => {
        const r = indexedDB.open('talvor_com_talvor_velisa');
        r.onsuccess = () => ok(r.result);
        r.onerror = () => ko(r.error);
      });
      await new Promise<void>((ok, ko) => {
        const t = base.transaction(table, 'readwrite');
        for (const f of fiches) t.objectStore(table).put(f);
        t.oncomplete = () => ok();
        t.onerror = () => ko(t.error);
      });
      base.close();
    },
    { table, fiches },
  );
}
