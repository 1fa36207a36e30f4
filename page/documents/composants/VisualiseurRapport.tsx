// A report of the dashboard, journal or team screens in the viewer: its own fixed orientation,
// changed for as long as the viewer is open and never stored.
import { useMemo, useState } from 'react';
import { MESSAGE_RAPPORT_ENREGISTRE, MESSAGE_RAPPORT_IMPRESSION, MESSAGE_RAPPORT_OUVERT, messageErreurExport, messageErreurImpression, messageRapport } from '../messages';
import { nomFichierRapport } from '../nomsFichiers';
import { produirePdfBase64 } from '../pdf/production';
import { enregistrerPdf, imprimerDocument } from '../sorties/sorties';
import type { OptionsDocument, Orientation } from '../types';
import { VisualiseurA4 } from '../visualiseur/VisualiseurA4';
import { orientationDepuis } from '../../core/orientation';

async function enregistrerRapport(document: OptionsDocument, base: string, ouvrir: boolean): Promise<string> {
  try {
    const r = await enregistrerPdf(document, nomFichierRapport(base, document.orientation), ouvrir);
    return messageRapport(r, ouvrir ? MESSAGE_RAPPORT_OUVERT : MESSAGE_RAPPORT_ENREGISTRE);
  } catch (erreur) {
    return messageErreurExport(erreur);
  }
}

/** Prints a report without the viewer; answers the sentence to show. */
export async function imprimerRapport(document: OptionsDocument): Promise<string> {
  try {
    return messageRapport(await imprimerDocument(document), MESSAGE_RAPPORT_IMPRESSION);
  } catch (erreur) {
    return messageErreurImpression(erreur);
  }
}

interface Props {
  document: OptionsDocument;
  /** File base name, "<base>-<orientation>.pdf". */
  base: string;
  onFermer(): void;
}

export function VisualiseurRapport({ document: initial, base, onFermer }: Props) {
  const [orientation, setOrientation] = useState<Orientation>(orientationDepuis(initial.orientation));
  const [statut, setStatut] = useState('');
  const document = useMemo(() => ({ ...initial, orientation }), [initial, orientation]);
  return (
    <VisualiseurA4
      options={document}
      typeDocument="liste"
      nomFichierPdf={nomFichierRapport(base, orientation)}
      genererPdfBase64={() => produirePdfBase64(document)}
      statutOperation={statut}
      onChangerOrientation={setOrientation}
      onTelechargerPdf={async () => setStatut(await enregistrerRapport(document, base, false))}
      onOuvrirExterne={async () => setStatut(await enregistrerRapport(document, base, true))}
      onImprimer={async () => setStatut(await imprimerRapport(document))}
      onFermer={onFermer}
    />
  );
}
