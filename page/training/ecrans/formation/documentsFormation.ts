// Which document each button of the training screen opens, with its file name and status texts.
import type { DefinitionModule } from '../../../core/catalogue';
import type { ContenuA4, MessagesApercu, TitreImprimable } from '../../../ui/documentsFormation';
import { contenuEvaluation, MESSAGES_EVALUATION, nomFichierEvaluation, type NatureEvaluation } from '../../formation/sujets';
import type { ResultatFormation } from '../../formation/resultat';
import { MESSAGES_TITRE, titreCertificat, titreDiplome, titreImprimable } from '../../formation/titres';

export type DocumentOuvert =
  | { sorte: 'contenu'; contenu: ContenuA4; nomFichier: string; messages: MessagesApercu }
  | { sorte: 'titre'; titre: TitreImprimable; messages: MessagesApercu };

export function documentEvaluation(
  nature: NatureEvaluation,
  m: DefinitionModule,
  apprenant: string,
  resultat: ResultatFormation | undefined,
  aujourdhui: string,
): DocumentOuvert {
  return {
    sorte: 'contenu',
    contenu: contenuEvaluation(nature, m, { apprenant, noteEnregistree: resultat?.note, aujourdhui }),
    nomFichier: nomFichierEvaluation(nature, m.id),
    messages: MESSAGES_EVALUATION,
  };
}

export const documentCertificat = (
  m: DefinitionModule,
  apprenant: string,
  resultat: ResultatFormation | undefined,
  aujourdhui: string,
): DocumentOuvert => ({ sorte: 'titre', titre: titreImprimable(titreCertificat(apprenant, m, resultat, aujourdhui)), messages: MESSAGES_TITRE });

export const documentDiplome = (apprenant: string, aujourdhui: string, maintenantMs: number): DocumentOuvert => ({
  sorte: 'titre',
  titre: titreImprimable(titreDiplome(apprenant, aujourdhui, maintenantMs)),
  messages: MESSAGES_TITRE,
});
