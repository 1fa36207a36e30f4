// The viewers the shell hands to the training and help screens.
import type { ApercusDocuments } from '../../ui/documentsFormation';
import { VisualiseurContenu } from './VisualiseurContenu';
import { VisualiseurTitre } from './VisualiseurTitre';

export const APERCUS_FORMATION: ApercusDocuments = { Contenu: VisualiseurContenu, Titre: VisualiseurTitre };
