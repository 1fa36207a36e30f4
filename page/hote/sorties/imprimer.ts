// Print page. In the desktop window the host prints it through the web engine's own printing and the
// system print dialog, the document alone; without a host the page writes it into an invisible frame
// and opens that frame's print dialog.
import { invoquerHote, texteErreur, trouverInvocation } from '../pont';
import type { ResultatOperation } from './resultats';
import type { Orientation } from '../../core/orientation';


export const DELAI_IMPRESSION_MS = 180;
export const DELAI_RETRAIT_CADRE_MS = 3000;
export const MESSAGE_IMPRESSION_ENVOYEE = "Aperçu d'impression A4 envoyé vers l'imprimante.";
export const MESSAGE_FENETRE_IMPRESSION = "Fenêtre d'impression ouverte.";
export const PREFIXE_ECHEC_IMPRESSION = 'Impression impossible : ';

function imprimerToutePage(): void {
  try {
    window.print();
  } catch {
    // Nothing more can be done without a print function.
  }
}

function imprimerDansCadre(htmlImprimable: string, nomTache: string): ResultatOperation {
  let cadre: HTMLIFrameElement | null = null;
  try {
    cadre = document.createElement('iframe');
    // No script ever runs in the printed document (its HTML carries record texts); the page's own
    // code still writes into it and opens its print dialog.
    cadre.setAttribute('sandbox', 'allow-same-origin allow-modals');
    cadre.setAttribute('aria-hidden', 'true');
    cadre.tabIndex = -1;
    if (nomTache) cadre.title = nomTache;
    Object.assign(cadre.style, {
      position: 'fixed',
      right: '0',
      bottom: '0',
      width: '0',
      height: '0',
      border: '0',
      visibility: 'hidden',
    });
    document.body.appendChild(cadre);
    const doc = cadre.contentWindow?.document ?? cadre.contentDocument;
    if (!doc) {
      cadre.remove();
      imprimerToutePage();
      return { ok: true, message: MESSAGE_FENETRE_IMPRESSION };
    }
    doc.open();
    doc.write(htmlImprimable);
    doc.close();
    const cadreImprime = cadre;
    setTimeout(() => {
      try {
        const fenetreCadre = cadreImprime.contentWindow;
        if (!fenetreCadre) throw new Error('cadre sans fenêtre');
        fenetreCadre.focus();
        fenetreCadre.print();
      } catch {
        imprimerToutePage();
      }
      setTimeout(() => cadreImprime.remove(), DELAI_RETRAIT_CADRE_MS);
    }, DELAI_IMPRESSION_MS);
    return { ok: true, message: MESSAGE_IMPRESSION_ENVOYEE };
  } catch {
    cadre?.remove();
    imprimerToutePage();
    return { ok: true, message: MESSAGE_FENETRE_IMPRESSION };
  }
}

export interface PageAImprimer {
  /** For hosts that print PDF files; this one prints the HTML. */
  pdfBase64: string;
  /** The complete print page; it carries the page size and orientation in its own style sheet. */
  htmlImprimable: string;
  /** Print-job name. */
  nomTache: string;
  orientation: Orientation;
  /** Paper margin on each side: the engine's printing takes it from its page set-up, not from the style sheet. */
  margeMm: number;
}

export async function imprimerPage(page: PageAImprimer): Promise<ResultatOperation> {
  const { htmlImprimable, nomTache, orientation, margeMm } = page;
  if (!trouverInvocation()) return imprimerDansCadre(htmlImprimable, nomTache);
  try {
    await invoquerHote('imprimer_page', { htmlImprimable, nomTache, orientation, margeMm });
    return { ok: true, message: MESSAGE_IMPRESSION_ENVOYEE };
  } catch (erreur) {
    return { ok: false, message: `${PREFIXE_ECHEC_IMPRESSION}${texteErreur(erreur)}` };
  }
}
