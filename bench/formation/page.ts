// Loaded into Chromium by the training benchmark (bundled on the fly, never shipped): the help guide,
// a module certificate and a 1 000-record list made into PDF bytes by the page's own builders, and an
// update manifest read and validated against two trusted keys, with the bare Ed25519 check beside it.
import nacl from 'tweetnacl';
import { catalogueModules, moduleParId } from '../../page/core/catalogue';
import type { Fiche } from '../../page/core/store/fiche';
import { STRUCTURE_DEFAUT } from '../../page/core/structure';
import { documentListe } from '../../page/documents/constructeurs/documentListe';
import { chargerMoteurPdf } from '../../page/documents/pdf/chargement';
import { produirePdfBase64 } from '../../page/documents/pdf/production';
import { preferencesAlignementParDefaut } from '../../page/documents/preferences/alignement';
import { produireTitrePdf } from '../../page/documents/titres/sortiesTitre';
import { guideAide } from '../../page/training/aide/contenuAide';
import { titreCertificat, titreImprimable } from '../../page/training/formation/titres';
import { decoderBase64Url, lireManifeste, messageSigne, validerManifeste } from '../../page/training/miseAJour/manifeste';

export type DocumentBanc = 'guide' | 'certificat' | 'liste';

const DATE = '29/11/2026';
let fichesListe: Fiche[] = [];

const octetsBase64 = (b64: string): number => atob(b64).length;

/** Milliseconds to load the PDF library and its fonts (the first PDF of a session pays it). */
async function chargerPdf(): Promise<number> {
  const t0 = performance.now();
  await chargerMoteurPdf();
  return performance.now() - t0;
}

function recevoirFiches(fiches: Fiche[]): number {
  fichesListe = fiches;
  return fiches.length;
}

/** One document to Base64 PDF bytes, as the viewer's "save" hands them to the host. */
async function produire(quoi: DocumentBanc): Promise<{ ms: number; octets: number; base64: string }> {
  const t0 = performance.now();
  let base64: string;
  if (quoi === 'guide') {
    const contenu = guideAide(catalogueModules, DATE);
    base64 = (
      await produirePdfBase64({ ...contenu, structure: STRUCTURE_DEFAUT, orientation: 'portrait', entetes: [], lignes: [], signable: false })
    ).base64;
  } else if (quoi === 'certificat') {
    const module = catalogueModules[0];
    const titre = titreImprimable(titreCertificat('Sœur Bernadette Mabiala', { id: module.id, nom: module.nom }, undefined, DATE));
    base64 = (await produireTitrePdf(titre)).base64;
  } else {
    const document = documentListe({
      module: moduleParId('module5')!,
      fiches: fichesListe,
      titre: 'Liste des mouvements de caisse',
      orientation: 'landscape',
      structure: STRUCTURE_DEFAUT,
      preferences: preferencesAlignementParDefaut(),
    });
    base64 = (await produirePdfBase64(document)).base64;
  }
  const ms = performance.now() - t0;
  return { ms, octets: octetsBase64(base64), base64 };
}

/**
 * Per-operation microseconds over `n` repetitions: the whole page-side check of a manifest text (read,
 * then validate against `cles`), and the bare TweetNaCl verification of its signature by `cleSignataire`.
 */
function mesurerManifeste(corps: string, cles: string[], cleSignataire: string, n: number) {
  const confiance = { cles, slug: 'velisa' };
  const premier = lireManifeste(corps);
  if (!premier) throw new Error('manifeste illisible');
  const verdict = validerManifeste(premier, confiance);
  if (!verdict.valide) throw new Error(`manifeste refusé : ${verdict.raison}`);

  let t0 = performance.now();
  for (let i = 0; i < n; i++) {
    const m = lireManifeste(corps);
    if (!m || !validerManifeste(m, confiance).valide) throw new Error('manifeste refusé');
  }
  const validationUs = ((performance.now() - t0) * 1000) / n;

  const message = messageSigne(premier);
  const signature = decoderBase64Url(premier.signature_ed25519_v2)!;
  const publique = decoderBase64Url(cleSignataire)!;
  t0 = performance.now();
  for (let i = 0; i < n; i++) if (!nacl.sign.detached.verify(message, signature, publique)) throw new Error('signature refusée');
  const verificationUs = ((performance.now() - t0) * 1000) / n;
  return { validationUs, verificationUs };
}

const banc = { chargerPdf, recevoirFiches, produire, mesurerManifeste };
(window as unknown as { banc: typeof banc }).banc = banc;
document.body.dataset.pret = '1';
