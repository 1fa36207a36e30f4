// The journal's document buttons: the shown entries in the viewer, or printed at once in landscape.
import { useState } from 'react';
import type { EntreeJournal } from '../../../core/journal/entree';
import type { Structure } from '../../../core/structure/structure';
import { BASE_JOURNAL, documentJournal, type OptionsDocument } from '../../../documents';
import { VisualiseurRapport, imprimerRapport } from '../../../documents/ecrans';
import { CarteMessage } from '../../../ui/CarteMessage';

interface Props {
  entrees: readonly EntreeJournal[] | null;
  dernierControle: string;
  structure: Structure;
}

export function DocumentsJournal({ entrees, dernierControle, structure }: Props) {
  const [document, setDocument] = useState<OptionsDocument | null>(null);
  const [message, setMessage] = useState('');
  const vide = !entrees || entrees.length === 0;
  const construire = () => documentJournal({ entrees: entrees ?? [], dernierControle, structure });
  return (
    <>
      <button type="button" className="talvor-btn" data-testid="btn-pdf-journal" disabled={vide} onClick={() => setDocument(construire())}>
        Aperçu &amp; PDF A4
      </button>
      <button type="button" className="talvor-btn" data-testid="btn-imprimer-journal" disabled={vide} onClick={() => void imprimerRapport(construire()).then(setMessage)}>
        Imprimer
      </button>
      {message && <CarteMessage message={message} onFermer={() => setMessage('')} testId="message-journal" />}
      {document && <VisualiseurRapport document={document} base={BASE_JOURNAL} onFermer={() => setDocument(null)} />}
    </>
  );
}
