// A certificate or the diploma in the viewer, in the publisher's official layout; its PDF, print page
// and file name are the title's own.
import { useMemo, useState } from 'react';
import { STRUCTURE_DEFAUT } from '../../core/structure/structure';
import type { ProprietesApercuTitre } from '../../ui/documentsFormation';
import { enregistrerTitrePdf, imprimerTitre, produireTitrePdf } from '../titres/sortiesTitre';
import type { ModeOfficielTalvor, OptionsDocument, Orientation } from '../types';
import { VisualiseurA4 } from '../visualiseur/VisualiseurA4';
import { useSortiesApercu } from './useSortiesApercu';
import { orientationDepuis } from '../../core/orientation';

export function VisualiseurTitre({ titre: initial, messages, onFermer }: ProprietesApercuTitre) {
  const [orientation, setOrientation] = useState<Orientation>(orientationDepuis(initial.orientation));
  const titre = useMemo(() => ({ ...initial, orientation }), [initial, orientation]);
  const options = useMemo<OptionsDocument>(
    () => ({
      titre: titre.textes.titre,
      reference: titre.reference,
      dateDocument: titre.dateDelivrance,
      structure: STRUCTURE_DEFAUT,
      orientation,
      entetes: [],
      lignes: [],
      signable: true,
    }),
    [titre, orientation],
  );
  const officiel = useMemo<ModeOfficielTalvor>(
    () => ({ apprenant: titre.textes.apprenant, corpsTexte: titre.corps.visualiseur, dateReussite: titre.dateReussite }),
    [titre],
  );
  const { statut, enregistrer, imprimer } = useSortiesApercu(messages, (ouvrir) => enregistrerTitrePdf(titre, ouvrir), () => imprimerTitre(titre));
  return (
    <VisualiseurA4
      options={options}
      typeDocument="fiche"
      modeOfficielTalvor={officiel}
      nomFichierPdf={titre.nomFichier}
      genererPdfBase64={async () => ({ ok: true, base64: (await produireTitrePdf(titre)).base64 })}
      statutOperation={statut}
      onChangerOrientation={setOrientation}
      onImprimer={imprimer}
      onTelechargerPdf={() => enregistrer(false)}
      onOuvrirExterne={() => enregistrer(true)}
      onFermer={onFermer}
    />
  );
}
