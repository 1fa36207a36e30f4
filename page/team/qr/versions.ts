// The symbol versions this encoder draws (1 to 8), at error-correction level L, byte mode.

export interface VersionQr {
  numero: number;
  /** Modules per side. */
  cote: number;
  codewordsDonnees: number;
  correctionParBloc: number;
  blocs: number;
  centresAlignement: readonly number[];
}

export const VERSIONS: readonly VersionQr[] = [
  { numero: 1, cote: 21, codewordsDonnees: 19, correctionParBloc: 7, blocs: 1, centresAlignement: [] },
  { numero: 2, cote: 25, codewordsDonnees: 34, correctionParBloc: 10, blocs: 1, centresAlignement: [6, 18] },
  { numero: 3, cote: 29, codewordsDonnees: 55, correctionParBloc: 15, blocs: 1, centresAlignement: [6, 22] },
  { numero: 4, cote: 33, codewordsDonnees: 80, correctionParBloc: 20, blocs: 1, centresAlignement: [6, 26] },
  { numero: 5, cote: 37, codewordsDonnees: 108, correctionParBloc: 26, blocs: 1, centresAlignement: [6, 30] },
  { numero: 6, cote: 41, codewordsDonnees: 136, correctionParBloc: 18, blocs: 2, centresAlignement: [6, 34] },
  { numero: 7, cote: 45, codewordsDonnees: 156, correctionParBloc: 20, blocs: 2, centresAlignement: [6, 22, 38] },
  { numero: 8, cote: 49, codewordsDonnees: 194, correctionParBloc: 24, blocs: 2, centresAlignement: [6, 24, 42] },
];

/**
 * Bytes a version holds: 4 bits of mode and 8 of count take the place of two codewords; the
 * UTF-8 designator in front of a non-ASCII text (4 + 8 bits) takes one more.
 */
export function capaciteOctets(v: VersionQr, designateurUtf8 = false): number {
  return v.codewordsDonnees - (designateurUtf8 ? 3 : 2);
}

/** The largest text, in UTF-8 bytes, a code can carry: ASCII, and with other characters. */
export const OCTETS_MAX = capaciteOctets(VERSIONS[VERSIONS.length - 1]);
export const OCTETS_MAX_UTF8 = capaciteOctets(VERSIONS[VERSIONS.length - 1], true);

/** The smallest version holding `octets` bytes, or undefined when none does. */
export function choisirVersion(octets: number, designateurUtf8 = false): VersionQr | undefined {
  return VERSIONS.find((v) => capaciteOctets(v, designateurUtf8) >= octets);
}

/** Format word of level L with mask 0, BCH-coded and masked. */
export const MOT_FORMAT = 30660;

/** Version words (BCH-coded), drawn by versions 7 and above. */
export const MOTS_VERSION: Readonly<Record<number, number>> = { 7: 31892, 8: 34236 };
