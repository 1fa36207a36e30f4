// The same boot measure in the real desktop window (WebKitGTK through WebKitWebDriver).
// The dashboard is watched by polling every 15 ms from the driver: the figures carry that granularity.
import { appendFile, mkdir } from 'node:fs/promises';
import { Fenetre } from '../../e2e/harness/fenetre';
import { catalogueModules } from '../../page/core/catalogue';

const TOURS = 5;
const PAR_MODULE = 2000;
const sel = (t: string) => `[data-testid="${t}"]`;

async function proprietaire(f: Fenetre) {
  await f.attendre(`document.querySelector('${sel('ecran-initialisation')}')`, 30000);
  await f.executer(
    `const el = document.querySelector(arguments[0]);
     Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(el, '123456');
     el.dispatchEvent(new Event('input', { bubbles: true }));`,
    [sel('init-pin')],
  );
  await f.executer('document.querySelector(arguments[0]).click();', [sel('init-creer')]);
  await f.attendre(`document.querySelector('${sel('accueil')}')`, 60000);
}

async function remplir(f: Fenetre) {
  const modules = catalogueModules.map((m) => ({ table: m.table, valeurs: m.exemples[0] ?? {} }));
  await f.executerAsync(
    `const [modules, n, fin] = arguments;
     const r = indexedDB.open('talvor_com_talvor_velisa');
     r.onsuccess = async () => {
       const base = r.result;
       const maintenant = new Date().toISOString();
       for (const m of modules) {
         await new Promise((ok, ko) => {
           const t = base.transaction(m.table, 'readwrite');
           const s = t.objectStore(m.table);
           for (let i = 0; i < n; i++) {
             s.put(Object.assign({}, m.valeurs, { id: crypto.randomUUID(), op_uuid: crypto.randomUUID(), version_enregistrement: 1,
               cree_le: maintenant, modifie_le: maintenant, est_exemple: false, est_formation: false }));
           }
           t.oncomplete = ok;
           t.onerror = () => ko(t.error);
         });
       }
       base.close();
       fin(true);
     };`,
    [modules, PAR_MODULE],
  );
}

async function mesurer(f: Fenetre, total: string): Promise<number[]> {
  const temps: number[] = [];
  for (let i = 0; i < TOURS; i++) {
    await f.executer('setTimeout(() => location.reload(), 0);');
    await new Promise((r) => setTimeout(r, 50));
    for (;;) {
      const t = await f
        .executer<number | null>(
          `const el = document.querySelector(arguments[0]);
           return el && el.textContent === arguments[1] ? performance.now() : null;`,
          [sel('kpi-total-fiches'), total],
        )
        .catch(() => null);
      if (t !== null) {
        temps.push(t);
        break;
      }
      await new Promise((r) => setTimeout(r, 15));
    }
  }
  return temps;
}

const mediane = (v: number[]) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];

async function main() {
  const resultats: Record<string, number> = {};
  for (const [nom, plein] of [
    ['vide', false],
    ['10000', true],
  ] as const) {
    const f = await Fenetre.ouvrir();
    try {
      await proprietaire(f);
      if (plein) await remplir(f);
      resultats[nom] = mediane(await mesurer(f, plein ? String(PAR_MODULE * catalogueModules.length) : '0'));
    } finally {
      await f.fermer();
      f.supprimer();
    }
  }
  const rapport =
    `Démarrage de la page jusqu'au tableau de bord (médiane de ${TOURS}, fenêtre de bureau WebKitGTK)\n` +
    `  base vide (référence) : ${resultats.vide.toFixed(0)} ms\n` +
    `  10 000 fiches         : ${resultats['10000'].toFixed(0)} ms (objectif < 1000 ms)\n` +
    `  rapport               : ${(resultats['10000'] / resultats.vide).toFixed(2)}\n`;
  process.stdout.write(rapport);
  await mkdir('bench/results', { recursive: true });
  await appendFile('bench/results/demarrage-page.txt', rapport);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
