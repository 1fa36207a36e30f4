// Texts and figures of the updates screen around a check and an installation.
import { normaliserEmpreinte, type ManifesteMaj } from '../miseAJour/manifeste';

export const MESSAGE_VERIFICATION_EN_COURS = 'Vérification ponctuelle auprès de TALVOR en cours…';
export const NOTE_SANS_CONNEXION_AUTOMATIQUE = ' Aucune connexion Internet automatique n\'est jamais lancée sans votre accord.';

export interface ProgressionMaj {
  pct: number;
  recuMo: number | null;
  totalMo: number | null;
  etape: string;
}

/** "42 %" and, when megabytes are known, " (1.5 Mo / 3.0 Mo)". */
export function texteProgressionMaj(p: ProgressionMaj): string {
  const base = `${p.pct} %`;
  if (p.recuMo === null) return base;
  return `${base} (${p.recuMo} Mo${p.totalMo !== null ? ` / ${p.totalMo} Mo` : ''})`;
}

/** Width of the progress bar in percent, kept between 2 and 100. */
export const largeurBarre = (pct: number): number => (Number.isFinite(pct) ? Math.min(100, Math.max(2, pct)) : 2);

export const titreCarteDisponible = (m: ManifesteMaj): string => `Nouvelle version ${m.latest_version} prête à installer`;

/** "Empreinte vérifiée : 0123456789abcdef…" then " · Taille : 3.0 Mo" when the size is given. */
export function ligneEmpreinteTaille(m: ManifesteMaj): string {
  const empreinte = `Empreinte vérifiée : ${normaliserEmpreinte(m.sha256_binaire).slice(0, 16)}…`;
  return m.size_bytes === null ? empreinte : `${empreinte} · Taille : ${(m.size_bytes / (1024 * 1024)).toFixed(1)} Mo`;
}

export const libelleInstaller = (m: ManifesteMaj): string => `Télécharger et installer v${m.latest_version}`;
