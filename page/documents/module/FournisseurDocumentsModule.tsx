// The module screen's documents: stored orientations, the viewer and its actions. The shell places
// it around the module screen; the tools in the screen reach it through its context.
import { useCallback, useMemo, useState, type ReactNode } from 'react';
import { stockageLocal } from '../../core/stockage/stockage';
import type { Structure } from '../../core/structure';
import { documentModule, type DemandeDocumentModule } from '../constructeurs/documentModule';
import { nomPartageModule } from '../nomsFichiers';
import { lirePreferencesAlignement } from '../preferences/alignement';
import { enregistrerOrientation, lirePreferencesOrientation } from '../preferences/orientation';
import { produirePdfBase64 } from '../pdf/production';
import type { Orientation, TypeDocument } from '../types';
import { VisualiseurA4 } from '../visualiseur/VisualiseurA4';
import { enregistrerDocumentModule, ficheUnique, imprimerDocumentModule, typeDemande } from './actionsModule';
import { ContexteDocumentsModule, type DocumentsModule, type OuvertureDocument } from './contexte';
import { useAlignementModule } from './useAlignementModule';
import { ContexteMiseEnPageTableau } from '../../ui/miseEnPageTableau';

function construire(o: OuvertureDocument, structure: Structure, orientation: Orientation) {
  return documentModule(o.demande, {
    module: o.config,
    structure,
    orientation,
    preferences: lirePreferencesAlignement(stockageLocal(), o.config.id),
  });
}

export function FournisseurDocumentsModule({ structure, children }: { structure: Structure; children: ReactNode }) {
  const [orientations, setOrientations] = useState(() => lirePreferencesOrientation(stockageLocal()));
  const [ouvert, setOuvert] = useState<OuvertureDocument | null>(null);
  const [statut, setStatut] = useState('');
  const alignement = useAlignementModule();

  const changerOrientation = useCallback((type: TypeDocument, orientation: Orientation) => {
    setOrientations(enregistrerOrientation(stockageLocal(), type, orientation));
  }, []);
  const valeur = useMemo<DocumentsModule>(
    () => ({
      orientations,
      changerOrientation,
      alignement,
      ouvrir: (o) => {
        setStatut('');
        setOuvert(o);
      },
      imprimer: async (o) => {
        const document = construire(o, structure, orientations[typeDemande(o.demande)]);
        o.afficherMessage(await imprimerDocumentModule(document));
      },
    }),
    [orientations, changerOrientation, structure, alignement],
  );

  const type = ouvert ? typeDemande(ouvert.demande) : 'liste';
  const document = useMemo(() => (ouvert ? construire(ouvert, structure, orientations[type]) : null), [ouvert, structure, orientations, type]);
  const fermer = () => setOuvert(null);
  return (
    <ContexteDocumentsModule.Provider value={valeur}>
      <ContexteMiseEnPageTableau.Provider value={alignement.table}>{children}</ContexteMiseEnPageTableau.Provider>
      {ouvert && document && (
        <VisualiseurA4
          options={document}
          typeDocument={type}
          nomFichierPdf={nomPartageModule(ouvert.config.id, document.orientation, ouvert.demande.type === 'vierge')}
          genererPdfBase64={() => produirePdfBase64(document)}
          statutOperation={statut}
          onChangerOrientation={(o) => changerOrientation(type, o)}
          onTelechargerPdf={async () => setStatut(await enregistrerDocumentModule(ouvert.config, ouvert.demande, document, false))}
          onOuvrirExterne={async () => setStatut(await enregistrerDocumentModule(ouvert.config, ouvert.demande, document, true))}
          onImprimer={async () => setStatut(await imprimerDocumentModule(document))}
          onPartager={partageFiche(ouvert)}
          onFermer={fermer}
        />
      )}
    </ContexteDocumentsModule.Provider>
  );
}

function partageFiche(o: OuvertureDocument): (() => void) | undefined {
  const fiche = ficheUnique(o.demande as DemandeDocumentModule);
  return fiche ? () => o.partagerFiche(fiche) : undefined;
}
