// The heavy part of an export and of a restore, the same code in a worker or, where none can
// start, in the page itself (then with a pause between slices so that the page keeps painting).
import { octetsVersBase64 } from '../../core/base64';
import type { Fiche } from '../../core/store/fiche';
import type { Structure } from '../../core/structure/structure';
import { chiffrerSauvegarde, dechiffrerOctets } from './chiffrement';
import { contenuSauvegarde, lireContenuDechiffre } from './contenu';
import { lireEnveloppe, octetsEnveloppeParTranches } from './enveloppe';
import type { EtapeSauvegarde } from './etapes';

/** Input bytes per Base64 slice: a multiple of 3, so that the slices' texts join into the whole's. */
const OCTETS_BASE64_PAR_TRANCHE = 3 << 20;

export type Pause = () => Promise<void>;
const sansPause: Pause = () => Promise.resolve();

/** Base64 of tens of megabytes, in slices whose texts join into the whole's; `ceder` awaited between slices. */
export async function partiesBase64(octets: Uint8Array, ceder: Pause = sansPause): Promise<string[]> {
  const parties: string[] = [];
  for (let debut = 0; debut < octets.length; debut += OCTETS_BASE64_PAR_TRANCHE) {
    if (debut > 0) await ceder();
    parties.push(octetsVersBase64(octets.subarray(debut, debut + OCTETS_BASE64_PAR_TRANCHE)));
  }
  return parties;
}

export async function base64EnTranches(octets: Uint8Array, ceder: Pause = sansPause): Promise<string> {
  return (await partiesBase64(octets, ceder)).join('');
}

export interface DemandeExport {
  structure: Structure;
  /** Milliseconds since 1970: `exporte_le`. */
  instantMs: number;
  phrase: string;
  iterations: number;
}

/** The records of each module table, as the reading of the store hands them over page by page. */
export class FichesRecues {
  private readonly parTable = new Map<string, Fiche[]>();

  ajouter(table: string, fiches: readonly Fiche[]): void {
    let liste = this.parTable.get(table);
    if (!liste) this.parTable.set(table, (liste = []));
    for (const f of fiches) liste.push(f);
  }

  tables(): Record<string, Fiche[]> {
    return Object.fromEntries(this.parTable);
  }
}

/** Content → encrypted file → Base64 text for the host's save command, in slices. */
export async function produireSauvegarde(
  fiches: FichesRecues,
  d: DemandeExport,
  surEtape: (e: EtapeSauvegarde) => void,
  ceder: Pause = sansPause,
): Promise<string[]> {
  surEtape('chiffrement');
  await ceder();
  const contenu = contenuSauvegarde(d.structure, fiches.tables(), new Date(d.instantMs));
  const enveloppe = await chiffrerSauvegarde(contenu, d.phrase, d.iterations);
  // The file is several times the data (one byte of ciphertext per line): written in slices.
  const octets = await octetsEnveloppeParTranches(enveloppe, ceder);
  return partiesBase64(octets, ceder);
}

/** Characters per slice when a file's text is turned into bytes for the worker. */
const CARACTERES_PAR_TRANCHE = 4 << 20;

/**
 * A long text as UTF-8 bytes in slices, `ceder` awaited between slices: handed to a worker as
 * transferred buffers, tens of megabytes cost the page no long copy.
 */
export async function octetsEnTranches(
  texte: string,
  ceder: Pause = sansPause,
  parTranche: number = CARACTERES_PAR_TRANCHE,
): Promise<Uint8Array<ArrayBuffer>[]> {
  const encodeur = new TextEncoder();
  const tranches: Uint8Array<ArrayBuffer>[] = [];
  for (let debut = 0; debut < texte.length; ) {
    if (debut > 0) await ceder();
    let fin = Math.min(texte.length, debut + Math.max(2, parTranche));
    // A surrogate pair is never split between two slices.
    const code = texte.charCodeAt(fin - 1);
    if (fin < texte.length && code >= 0xd800 && code <= 0xdbff) fin -= 1;
    tranches.push(encodeur.encode(texte.slice(debut, fin)));
    debut = fin;
  }
  return tranches;
}

/** The text back from its slices (in the worker). */
export function texteDesTranches(tranches: readonly Uint8Array[]): string {
  const decodeur = new TextDecoder('utf-8', { ignoreBOM: true });
  return tranches.map((t, i) => decodeur.decode(t, { stream: i < tranches.length - 1 })).join('');
}

export interface DemandeLecture {
  /** The file's text, or its UTF-8 bytes in slices (from octetsEnTranches). */
  texte: string | Uint8Array[];
  phrase: string;
  /** The page's clock: records dated far beyond it are refused. */
  maintenantMs: number;
}

/** File text → checked envelope → plaintext → checked content. Throws ErreurSauvegarde or the decryption's error. */
export async function lireSauvegarde(
  d: DemandeLecture,
  surEtape: (e: EtapeSauvegarde) => void,
  ceder: Pause = sansPause,
): Promise<Record<string, unknown>> {
  const enveloppe = lireEnveloppe(Array.isArray(d.texte) ? texteDesTranches(d.texte) : String(d.texte ?? ''));
  surEtape('dechiffrement');
  await ceder();
  return lireContenuDechiffre(await dechiffrerOctets(enveloppe, d.phrase), d.maintenantMs);
}
