// "Rapport PDF / Imprimer la synthèse" of the dashboard: every module's records read at the click,
// shown in the viewer.
import { useState } from 'react';
import { AppDescriptor } from '../../../core/application';
import { lireFiches, type Fiche } from '../../../core/store';
import { APPAREIL_EQUIPE_WIFI, BASE_SYNTHESE, documentSynthese, type OptionsDocument } from '../../../documents';
import { VisualiseurRapport } from '../../../documents/ecrans';
import { useServices } from '../../../ui/services';
import type { ProprietesEcran } from '../../../ui/proprietesEcran';

export function BoutonSynthese({ c }: ProprietesEcran) {
  const services = useServices();
  const [document, setDocument] = useState<OptionsDocument | null>(null);
  const [preparation, setPreparation] = useState(false);
  const ouvrir = async () => {
    setPreparation(true);
    try {
      // A collaborator's device has no store of its own: its working tables are the data.
      const tables = c.collaborateur?.tables;
      const modules = await Promise.all(
        services.modules.map(async (module) => ({ module, fiches: tables ? ((tables[module.table] ?? []) as Fiche[]) : await lireFiches(module.table) })),
      );
      setDocument(documentSynthese({ modules, structure: c.structure, version: AppDescriptor.version, appareil: c.collaborateur ? APPAREIL_EQUIPE_WIFI : undefined }));
    } finally {
      setPreparation(false);
    }
  };
  return (
    <>
      <button type="button" className="talvor-btn" data-testid="btn-pdf-synthese-accueil" disabled={preparation} onClick={() => void ouvrir()}>
        Rapport PDF / Imprimer la synthèse
      </button>
      {document && <VisualiseurRapport document={document} base={BASE_SYNTHESE} onFermer={() => setDocument(null)} />}
    </>
  );
}
