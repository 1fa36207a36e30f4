// The team screen's document buttons: the access report in the viewer, or printed at once in portrait.
import { useState } from 'react';
import { BASE_EQUIPE, documentEquipe, type OptionsDocument } from '../../../documents';
import { VisualiseurRapport, imprimerRapport } from '../../../documents/ecrans';
import { structureCourante } from '../../../core/structure/courante';
import type { ProprietesDocumentsEquipe } from '../../../team/ecrans';

export function DocumentsEquipe({ comptes, adresseServeur, signaler }: ProprietesDocumentsEquipe) {
  const [document, setDocument] = useState<OptionsDocument | null>(null);
  const construire = () => documentEquipe({ comptes, adresseServeur, structure: structureCourante() });
  return (
    <>
      <button type="button" className="talvor-btn" data-testid="btn-pdf-equipe" onClick={() => setDocument(construire())}>
        Aperçu &amp; PDF A4
      </button>
      <button type="button" className="talvor-btn" data-testid="btn-imprimer-equipe" onClick={() => void imprimerRapport(construire()).then(signaler)}>
        Imprimer
      </button>
      {document && <VisualiseurRapport document={document} base={BASE_EQUIPE} onFermer={() => setDocument(null)} />}
    </>
  );
}
