// A list document saved as a PDF from the A4 viewer of the desktop window: the file reaches the
// Documents folder through the host bridge, and poppler reads it as A4 landscape with its title and rows.
import { execFileSync } from 'node:child_process';
import { readdirSync } from 'node:fs';
import { join } from 'node:path';
import { afterAll, describe, expect, it } from 'vitest';
import { premierePagePng, verifierPdf } from '../../page/essais/pdf';
import { premierDemarrageFenetre } from '../harness/demarrage';
import { ARTEFACTS, Fenetre, parTestId as sel } from '../harness/fenetre';

let f: Fenetre | undefined;

afterAll(async () => {
  await f?.fermer();
  f?.supprimer();
});

const cliquer = (fenetre: Fenetre, testId: string) => fenetre.executer('document.querySelector(arguments[0]).click();', [sel(testId)]);

describe('documents dans la fenêtre de bureau', () => {
  it('enregistre la liste de la caisse en PDF dans Documents', async () => {
    f = await Fenetre.ouvrir();
    await premierDemarrageFenetre(f);
    await cliquer(f, 'charger-exemples-accueil');
    await f.attendre(`!document.querySelector('${sel('charger-exemples-accueil')}')`, 30000);
    await cliquer(f, 'nav-module5');
    await f.attendre(`document.querySelector('${sel('apercu-module5')}:not([disabled])')`);
    await cliquer(f, 'apercu-module5');
    await f.attendre(`document.querySelector('${sel('apercu-feuille-a4')}')`);
    await cliquer(f, 'apercu-telecharger-pdf');
    await f.attendre(`document.querySelector('${sel('doc-statut')}')?.textContent.startsWith('Fichier enregistré dans : ')`, 60000);
    const statut = await f.executer<string>(`return document.querySelector(arguments[0]).textContent;`, [sel('doc-statut')]);

    const dossier = join(f.documents(), 'TALVOR Velisa Pro');
    const pdfs = readdirSync(dossier).filter((n) => n.endsWith('.pdf'));
    expect(pdfs).toHaveLength(1);
    expect(pdfs[0]).toMatch(/^module5-landscape-\d{13}\.pdf$/);
    const chemin = join(dossier, pdfs[0]);
    expect(statut).toBe(`Fichier enregistré dans : ${chemin} (Paysage (A4 horizontal))`);

    expect(execFileSync('pdfinfo', [chemin]).toString()).toMatch(/Page size:\s+841\.89 x 595\.28 pts \(A4\)/);
    verifierPdf(chemin, { orientation: 'landscape', pages: 1, polices: ['Roboto-Regular', 'Roboto-Medium'] });
    const texte = execFileSync('pdftotext', ['-layout', chemin, '-']).toString();
    expect(texte).toContain('ÉTAT — OFFRANDES, SOLIDARITÉ & CAISSE');
    for (const ligne of ['CAI-VXQ-01', 'CAI-VXQ-02', '18 500 FCFA', 'TOTAL (2)', 'A4 Paysage · Page 1 sur 1']) expect(texte).toContain(ligne);
    premierePagePng(chemin, ARTEFACTS, 'fenetre-liste-caisse');
  });
});
