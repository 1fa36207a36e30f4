// The exchange work a worker does for the page: building and reading CSV and synchronisation
// files. The same functions run in the page when no worker can, so both give the same bytes.
import { texteVersBase64 } from '../../core/base64';
import { decoderCsv } from '../csv/decodage';
import { texteCsv, type ChampCsv } from '../csv/ecriture';
import { ErreurCsv } from '../csv/erreur';
import { analyserLigne, decouperLignes, separateurDe } from '../csv/lecture';
import { MESSAGE_CSV_ILLISIBLE, MESSAGE_CSV_VIDE } from '../csv/messages';
import { lirePaquet, type ResultatLecturePaquet } from '../synchronisation/lecture';
import { serialiserPaquet, type PaquetSync } from '../synchronisation/paquet';

export type DemandeEchange =
  | { travail: 'csv-ecrire'; champs: ChampCsv[]; fiches: Readonly<Record<string, unknown>>[] }
  | { travail: 'csv-lire'; octets: Uint8Array }
  | { travail: 'paquet-ecrire'; paquet: PaquetSync }
  | { travail: 'paquet-lire'; texte: string; maintenantMs: number };

/** The cells of a CSV file: its heading line and every other line, split on its separator. */
export type CellulesCsv = { ok: true; entetes: string[]; lignes: string[][]; windows1252: boolean } | { ok: false; message: string };

export interface ResultatsEchange {
  'csv-ecrire': string;
  'csv-lire': CellulesCsv;
  'paquet-ecrire': string;
  'paquet-lire': ResultatLecturePaquet;
}

export type ResultatEchange = ResultatsEchange[keyof ResultatsEchange];

/** Told now and then during a long piece of work: units done out of the total. */
export type SurProgression = (fait: number, total: number) => void;

export function cellulesCsv(octets: Uint8Array): CellulesCsv {
  try {
    const { texte, encodage } = decoderCsv(octets);
    const lignes = decouperLignes(texte);
    if (lignes.length < 2) return { ok: false, message: MESSAGE_CSV_VIDE };
    const separateur = separateurDe(lignes[0]);
    return {
      ok: true,
      entetes: analyserLigne(lignes[0], separateur),
      lignes: lignes.slice(1).map((l) => analyserLigne(l, separateur)),
      windows1252: encodage === 'windows-1252',
    };
  } catch (e) {
    return { ok: false, message: e instanceof ErreurCsv ? e.message : MESSAGE_CSV_ILLISIBLE };
  }
}

export function executerEchange(demande: DemandeEchange, surProgression: SurProgression = () => {}): ResultatEchange {
  switch (demande.travail) {
    case 'csv-ecrire':
      return texteVersBase64(texteCsv({ champs: demande.champs }, demande.fiches, surProgression));
    case 'csv-lire':
      return cellulesCsv(demande.octets);
    case 'paquet-ecrire':
      return texteVersBase64(serialiserPaquet(demande.paquet));
    case 'paquet-lire':
      return lirePaquet(demande.texte, demande.maintenantMs);
  }
}
