// Printing from the desktop window goes through the web engine's own printing. Started for the tests
// with a print folder, the program writes there, as PDF, exactly what it would send to the printer:
// the document alone, on A4 paper in its orientation, never the window around it.
import { existsSync, mkdtempSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { dansLOrdre, premierePagePng, textePages, verifierPdf } from '../../page/essais/pdf';
import { premierDemarrageFenetre } from '../harness/demarrage';
import { ARTEFACTS, Fenetre, parTestId as sel } from '../harness/fenetre';

let f: Fenetre;
let impressions = '';

const cliquer = (testId: string) => f.executer('document.querySelector(arguments[0]).click();', [sel(testId)]);

/** Waits for the n-th finished print (the host renames a print once complete) and returns its path. */
async function attendreImpression(n: number): Promise<string> {
  const limite = Date.now() + 60000;
  for (;;) {
    const pdfs = existsSync(impressions) ? readdirSync(impressions).filter((nom) => nom.endsWith('.pdf')).sort() : [];
    if (pdfs.length >= n) return join(impressions, pdfs[n - 1]);
    if (Date.now() > limite) throw new Error(`Impression n° ${n} absente de ${impressions} : ${readdirSync(impressions).join(', ')}`);
    await new Promise((r) => setTimeout(r, 200));
  }
}

/** Spaces as pdftotext writes them, whatever the engine's glyph spacing. */
const texteUni = (pages: string[]) => pages.join('\n').replace(/[ \u00a0\u202f]+/g, ' ');

beforeAll(async () => {
  impressions = mkdtempSync(join(tmpdir(), 'talvor-impressions-'));
  f = await Fenetre.ouvrir({ args: [`--dossier-impression=${impressions}`] });
});

afterAll(async () => {
  await f?.fermer();
  f?.supprimer();
  if (impressions) rmSync(impressions, { recursive: true, force: true });
});

describe('impression dans la fenêtre de bureau', () => {
  it('la fiche d’un mouvement de caisse de 25 000 FCFA arrive seule, en A4 portrait, avec la somme en lettres', async () => {
    await premierDemarrageFenetre(f);
    await cliquer('charger-exemples-accueil');
    await f.attendre(`!document.querySelector('${sel('charger-exemples-accueil')}')`, 30000);

    await cliquer('nav-module5');
    await f.attendre(`document.querySelector('${sel('ajouter-module5')}')`);
    await cliquer('ajouter-module5');
    await f.attendre(`document.querySelector('${sel('champ-montant_mvt')}')`);
    await f.saisir(sel('champ-type_mouvement'), 'Entrée (Offrande / Don)');
    await f.saisir(sel('champ-categorie_caisse'), 'Don retraite');
    await f.saisir(sel('champ-beneficiaire_donateur'), 'Sœur Odile Nkounkou');
    await f.saisir(sel('champ-montant_mvt'), '25000');
    await f.saisir(sel('champ-mode_paiement'), 'Mobile Money');
    await f.saisir(sel('champ-statut'), 'Validée');
    await cliquer('bouton-enregistrer');
    await f.attendre(`document.querySelector('${sel('message-info-module')}')?.textContent.includes('Enregistrement créé avec succès.')`);

    // The record's sheet, then its "Imprimer" button (the list shows the new row once read again).
    await f.attendre(`[...document.querySelectorAll('${sel('liste-module5')} tbody tr[data-ligne]')].some((tr) => tr.textContent.includes('25 000'))`);
    await f.executer(
      `const ligne = [...document.querySelectorAll('${sel('liste-module5')} tbody tr[data-ligne]')].find((tr) => tr.textContent.includes('25 000'));
       [...ligne.querySelectorAll('button')].find((b) => b.textContent === 'Ouvrir').click();`,
    );
    await f.attendre(`document.querySelector('${sel('fiche-module5')}')`);
    await cliquer('imprimer-module5');
    await f.attendre(
      `document.querySelector('${sel('message-info-module')}')?.textContent.includes("Aperçu d'impression A4 envoyé vers l'imprimante. (Portrait (A4 vertical))")`,
      60000,
    );

    const chemin = await attendreImpression(1);
    expect(chemin).toMatch(/001-Mouvement de caisse\.pdf$/);
    verifierPdf(chemin, { orientation: 'portrait', pages: 1 });
    const texte = texteUni(textePages(chemin));
    expect(
      dansLOrdre(texte, [
        'MOUVEMENT DE CAISSE',
        'Sœur Odile Nkounkou',
        '25 000 FCFA',
        'Arrêté le présent document à la somme de : Vingt-cinq mille francs CFA.',
        'Signature et cachet',
        'A4 Portrait · Page 1 sur 1',
      ]),
    ).toBe(true);
    // The document alone: nothing of the window around it (the sheet view's heading and buttons).
    for (const ecran of ['Fiche Mouvement de caisse', 'Modifier', 'Imprimer']) expect(texte).not.toContain(ecran);
    premierePagePng(chemin, ARTEFACTS, 'impression-fiche-caisse');
  });

  it('la liste de la caisse, imprimée depuis le visualiseur, arrive en A4 paysage avec son total', async () => {
    await cliquer('btn-retour-vue-module');
    await f.attendre(`document.querySelector('${sel('apercu-module5')}:not([disabled])')`);
    await cliquer('apercu-module5');
    await f.attendre(`document.querySelector('${sel('apercu-feuille-a4')}')`);
    await cliquer('apercu-imprimer');
    await f.attendre(
      `document.querySelector('${sel('doc-statut')}')?.textContent === "Aperçu d'impression A4 envoyé vers l'imprimante. (Paysage (A4 horizontal))"`,
      60000,
    );

    const chemin = await attendreImpression(2);
    expect(chemin).toMatch(/002-_tat _ Offrandes_ Solidarit_ _ Caisse\.pdf$/);
    verifierPdf(chemin, { orientation: 'landscape', pages: 1 });
    const texte = texteUni(textePages(chemin));
    expect(dansLOrdre(texte, ['ÉTAT — OFFRANDES, SOLIDARITÉ & CAISSE', 'Montant opération', 'TOTAL (3)', '53 500 FCFA', 'A4 Paysage · Page 1 sur 1'])).toBe(true);
    for (const piece of ['CAI-VXQ-01', 'CAI-VXQ-02', '25 000 FCFA']) expect(texte).toContain(piece);
    expect(texte).not.toContain('Enregistrer PDF');
    premierePagePng(chemin, ARTEFACTS, 'impression-liste-caisse');
  });
});
