// Bytes of a chosen file → text. UTF-8 is read strictly: a spreadsheet's "ANSI" save (Windows-1252)
// would otherwise come in with mangled names. Such a file is read as Windows-1252 instead. UTF-16
// halves written one by one as UTF-8 (by tools that encode each half of a pair on its own) are
// still UTF-8: pairs are joined back and a lone half becomes U+FFFD, which every exchange can carry.
import { reparerTexte } from '../../core/texte';
import { ErreurCsv } from './erreur';
import { MESSAGE_CSV_ILLISIBLE } from './messages';

export interface TexteDecode {
  texte: string;
  encodage: 'utf-8' | 'windows-1252';
}

/** Windows-1252 differs from Latin-1 only between 0x80 and 0x9F (€, curly quotes, œ, Œ…). */
const CP1252_80_9F = [
  0x20ac, 0x0081, 0x201a, 0x0192, 0x201e, 0x2026, 0x2020, 0x2021, 0x02c6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008d, 0x017d, 0x008f,
  0x0090, 0x2018, 0x2019, 0x201c, 0x201d, 0x2022, 0x2013, 0x2014, 0x02dc, 0x2122, 0x0161, 0x203a, 0x0153, 0x009d, 0x017e, 0x0178,
];

/** Decoded here: some engines' decoders read this label as plain Latin-1. */
export function decoderWindows1252(octets: Uint8Array): string {
  const morceaux: string[] = [];
  const codes = new Array<number>(Math.min(octets.length, 0x8000));
  for (let debut = 0; debut < octets.length; debut += 0x8000) {
    const fin = Math.min(octets.length, debut + 0x8000);
    codes.length = fin - debut;
    for (let i = debut; i < fin; i++) {
      const o = octets[i];
      codes[i - debut] = o >= 0x80 && o <= 0x9f ? CP1252_80_9F[o - 0x80] : o;
    }
    morceaux.push(String.fromCharCode(...codes));
  }
  return morceaux.join('');
}

const UTF8_STRICT = new TextDecoder('utf-8', { fatal: true, ignoreBOM: true });

/** Strict UTF-8 but for encoded surrogates (ED A0..BF 80..BF); null when there are none or other faults. */
export function decoderUtf8Substituts(octets: Uint8Array): string | null {
  const morceaux: string[] = [];
  let debut = 0;
  try {
    for (let i = 0; i + 2 < octets.length; i++) {
      // 0xED is never a continuation byte, and a valid sequence it leads goes on with 80..9F.
      if (octets[i] !== 0xed || octets[i + 1] < 0xa0 || octets[i + 1] > 0xbf || octets[i + 2] < 0x80 || octets[i + 2] > 0xbf) continue;
      morceaux.push(UTF8_STRICT.decode(octets.subarray(debut, i)));
      morceaux.push(String.fromCharCode(0xd000 | ((octets[i + 1] & 0x3f) << 6) | (octets[i + 2] & 0x3f)));
      i += 2;
      debut = i + 1;
    }
    if (morceaux.length === 0) return null;
    morceaux.push(UTF8_STRICT.decode(octets.subarray(debut)));
  } catch {
    return null;
  }
  return morceaux.join('').replace(/^\uFEFF/, '');
}

/**
 * One leading byte-order mark is dropped. UTF-16 files and binary files are refused. Lone UTF-16
 * surrogates never come out.
 */
export function decoderCsv(octets: Uint8Array): TexteDecode {
  if (octets.length >= 2 && ((octets[0] === 0xff && octets[1] === 0xfe) || (octets[0] === 0xfe && octets[1] === 0xff))) {
    throw new ErreurCsv(MESSAGE_CSV_ILLISIBLE);
  }
  let resultat: TexteDecode;
  try {
    resultat = { texte: new TextDecoder('utf-8', { fatal: true }).decode(octets), encodage: 'utf-8' };
  } catch {
    const substituts = decoderUtf8Substituts(octets);
    resultat = substituts === null ? { texte: decoderWindows1252(octets), encodage: 'windows-1252' } : { texte: substituts, encodage: 'utf-8' };
  }
  if (resultat.texte.includes('\u0000')) throw new ErreurCsv(MESSAGE_CSV_ILLISIBLE);
  return { ...resultat, texte: reparerTexte(resultat.texte) };
}
