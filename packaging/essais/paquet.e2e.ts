// The program as the Debian package installs it (TALVOR_PROGRAMME=/usr/bin/talvor-velisa), run by
// scripts/test-package.sh in two steps around its removal, on one data folder (TALVOR_ESSAI_DOSSIER):
// "premier" makes the first start up to the dashboard; "retour", after the package was purged and
// installed again, finds the same account behind the lock screen.
// TALVOR_CAPTURE=<file> also saves the dashboard as the metainfo's screenshot.
import { execFileSync } from 'node:child_process';
import { describe, expect, it } from 'vitest';
import { deverrouillerFenetre } from '../../e2e/harness/demarrage';
import { Fenetre, PROGRAMME, parTestId as sel } from '../../e2e/harness/fenetre';

const ETAPE = process.env.TALVOR_PAQUET_ETAPE;
const DOSSIER = process.env.TALVOR_ESSAI_DOSSIER ?? '';
const ID = 'com.talvor.velisa';

const x11 = (programme: string, ...args: string[]) => execFileSync(programme, args, { encoding: 'utf8' });

/** The X id of the program's shown window. GDK's own hidden leader window bears the title too
 *  (with GTK's default class), so only a viewable one counts. */
function fenetreVisible(): string {
  const ids = [...x11('xwininfo', '-root', '-tree').matchAll(/^\s*(0x[0-9a-f]+) "TALVOR Velisa Pro":/gm)].map((m) => m[1]);
  const visible = ids.find((id) => x11('xwininfo', '-id', id).includes('Map State: IsViewable'));
  if (!visible) throw new Error(`aucune fenêtre visible parmi ${ids.join(', ')}`);
  return visible;
}

describe('programme installé par le paquet', () => {
  it.runIf(ETAPE === 'premier')('premier démarrage jusqu’au tableau de bord, fenêtre à l’identité du lanceur', async () => {
    expect(PROGRAMME).toMatch(/\/usr\/bin\/talvor-velisa$/);
    const f = await Fenetre.ouvrir({ dossier: DOSSIER });
    try {
      // The first start as a group makes it, with its name (the screenshot shows it).
      await f.attendre(`document.querySelector('${sel('ecran-initialisation')}')`, 30000);
      await f.saisir(sel('init-identifiant'), 'Admin01');
      await f.saisir(sel('init-pin'), '123456');
      await f.executer('document.querySelector(arguments[0]).click();', [sel('init-etape-2')]);
      await f.attendre(`document.querySelector('${sel('init-structure')}')`);
      await f.saisir(sel('init-structure'), 'Groupe de prière Béthel');
      await f.executer('document.querySelector(arguments[0]).click();', [sel('init-creer')]);
      await f.attendre(`document.querySelector('${sel('accueil')}')`, 60000);
      // The launcher matches the window to its entry (StartupWMClass) by this class.
      expect(x11('xprop', '-id', fenetreVisible(), 'WM_CLASS').trim()).toBe(`WM_CLASS(STRING) = "${ID}", "${ID}"`);
      if (process.env.TALVOR_CAPTURE) {
        // With the examples, as a new user would first see it filled.
        await f.executer('document.querySelector(arguments[0]).click();', [sel('charger-exemples-accueil')]);
        await f.attendre(`!document.querySelector('${sel('charger-exemples-accueil')}')`, 60000);
        // The window as the X server shows it.
        x11('import', '-window', fenetreVisible(), process.env.TALVOR_CAPTURE);
      }
    } finally {
      await f.fermer();
    }
  });

  it.runIf(ETAPE === 'retour')('après désinstallation et réinstallation, le même compte et ses données', async () => {
    const f = await Fenetre.ouvrir({ dossier: DOSSIER });
    try {
      await deverrouillerFenetre(f);
      expect(await f.texte(sel('accueil'))).toContain('Groupe de prière Béthel');
    } finally {
      await f.fermer();
    }
  });
});
