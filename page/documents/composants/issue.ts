// The sentence after a print or a save: the operation's own message, else the caller's fixed texts.
import type { ResultatOperation } from '../../hote/sorties';
import { MESSAGE_ECHEC_EXPORT_PDF } from '../messages';

export function texteIssue(r: Partial<ResultatOperation>, reussite: string, echec: string = MESSAGE_ECHEC_EXPORT_PDF): string {
  if (r.message) return r.message;
  return r.ok ? reussite : echec;
}
