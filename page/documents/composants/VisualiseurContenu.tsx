// A text document of the training and help screens (evaluation subject, correction, user guide) in
// the viewer: its own fixed name, portrait at first, an orientation change kept while it is open.
import { useMemo, useState } from 'react';
import type { ProprietesApercuContenu } from '../../ui/documentsFormation';
import { produirePdfBase64 } from '../pdf/production';
import { enregistrerPdf, imprimerDocument } from '../sorties/sorties';
import type { OptionsDocument, Orientation } from '../types';
import { VisualiseurA4 } from '../visualiseur/VisualiseurA4';
import { useSortiesApercu } from './useSortiesApercu';

export function VisualiseurContenu({ contenu, structure, nomFichier, messages, onFermer }: ProprietesApercuContenu) {
  const [orientation, setOrientation] = useState<Orientation>('portrait');
  const document = useMemo<OptionsDocument>(
    () => ({ ...contenu, structure, orientation, entetes: [], lignes: [], signable: false }),
    [contenu, structure, orientation],
  );
  const { statut, enregistrer, imprimer } = useSortiesApercu(messages, (ouvrir) => enregistrerPdf(document, nomFichier, ouvrir), () => imprimerDocument(document));
  return (
    <VisualiseurA4
      options={document}
      typeDocument="fiche"
      nomFichierPdf={nomFichier}
      genererPdfBase64={() => produirePdfBase64(document)}
      statutOperation={statut}
      onChangerOrientation={setOrientation}
      onImprimer={imprimer}
      onTelechargerPdf={() => enregistrer(false)}
      onOuvrirExterne={() => enregistrer(true)}
      onFermer={onFermer}
    />
  );
}
