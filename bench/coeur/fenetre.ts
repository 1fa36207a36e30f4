// Data-core benchmark in the desktop window itself (WebKitGTK), driven through WebKitWebDriver:
// the bundle runs in the application's page, against the engine's own IndexedDB.
import { Fenetre } from '../../e2e/harness/fenetre';
import { mesurerEtRapporter, paquet } from './commun';

async function principal(): Promise<void> {
  const code = await paquet();
  const f = await Fenetre.ouvrir();
  try {
    await f.attendre('document.readyState === "complete"');
    await f.commande('POST', '/timeouts', { script: 900_000 });
    await mesurerEtRapporter('Desktop window (WebKitGTK)', 'coeur-fenetre.txt', async <T>(fonction: string, args: unknown[]) => {
      const r = await f.executerAsync<{ ok: boolean; valeur?: T; erreur?: string }>(
        `${code}
const fin = arguments[arguments.length - 1];
coeurBench[arguments[0]](...arguments[1]).then((valeur) => fin({ ok: true, valeur }), (e) => fin({ ok: false, erreur: String(e) }));`,
        [fonction, args],
      );
      if (!r.ok) throw new Error(`${fonction} : ${r.erreur}`);
      return r.valeur as T;
    });
  } finally {
    await f.fermer();
    f.supprimer();
  }
}

principal().catch((e) => {
  console.error(e);
  process.exit(1);
});
