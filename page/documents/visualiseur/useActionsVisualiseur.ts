// The viewer's bottom actions (print, save, share) and the status line they show while they run.
import { useState } from 'react';
import { avecChargementPdf, MESSAGE_PARTAGE_IMPOSSIBLE, STATUT_PARTAGE_PDF, statutEnregistrementPdf, statutPreparationImpression } from '../messages';
import { nomPartageParDefaut } from '../nomsFichiers';
import { moteurPdfPret } from '../pdf/chargement';
import { partagerPdf } from '../sorties/sorties';
import type { Orientation } from '../types';

export interface SortiesVisualiseur {
  genererPdfBase64?: () => Promise<{ ok: boolean; base64: string }>;
  nomFichierPdf?: string;
  onImprimer(): Promise<void>;
  onTelechargerPdf(): Promise<void>;
  onPartager?: () => void;
}

export function useActionsVisualiseur(p: SortiesVisualiseur, orientation: Orientation, titre: string, fermerMenu: () => void) {
  const [statut, setStatut] = useState('');

  const agir = async (texte: string, action: () => Promise<void>) => {
    fermerMenu();
    setStatut(texte);
    try {
      await action();
    } finally {
      setStatut('');
    }
  };
  const imprimer = () => agir(statutPreparationImpression(orientation), p.onImprimer);
  const enregistrer = () => agir(avecChargementPdf(statutEnregistrementPdf(orientation), moteurPdfPret()), p.onTelechargerPdf);

  const partager = async () => {
    fermerMenu();
    if (p.onPartager) return p.onPartager();
    if (!p.genererPdfBase64) return;
    setStatut(avecChargementPdf(STATUT_PARTAGE_PDF, moteurPdfPret()));
    try {
      const pdf = await p.genererPdfBase64().catch(() => ({ ok: false, base64: '' }));
      if (!pdf.ok) {
        setStatut('');
        return enregistrer();
      }
      const r = await partagerPdf(pdf.base64, p.nomFichierPdf || nomPartageParDefaut(orientation), titre);
      setStatut(r.message);
    } catch {
      setStatut(MESSAGE_PARTAGE_IMPOSSIBLE);
    }
  };

  return { statut, imprimer, enregistrer, partager, peutPartager: Boolean(p.onPartager || p.genererPdfBase64) };
}
