// The backup dialog: passphrase, progress while the key is derived, error line, submit once.
import { Dialogue } from '../../../ui/Dialogue';
import type { EtatDialogueSauvegarde } from './useDialogueSauvegarde';
import {
  AVERTISSEMENT_RESTAURATION,
  INDICATION_PHRASE,
  LIBELLE_PHRASE,
  libelleValider,
  NOM_DIALOGUE,
  NOTE_CHIFFREMENT,
  NOTE_VERIFICATION,
  texteEtape,
  texteFichierChoisi,
  titreDialogue,
} from './textes';
import './sauvegarde.css';

interface Props {
  etat: EtatDialogueSauvegarde;
  saisir(phrase: string): void;
  valider(): void;
  fermer(): void;
}

export function DialogueSauvegarde({ etat, saisir, valider, fermer }: Props) {
  const occupe = etat.etape !== undefined;
  return (
    <Dialogue
      titre={titreDialogue(etat.mode)}
      nomAccessible={NOM_DIALOGUE}
      testId="modal-sauvegarde"
      classe="talvor-sauvegarde"
      onFermer={fermer}
      surSoumettre={valider}
      pied={
        <>
          <button type="button" className="talvor-btn" disabled={occupe} onClick={fermer}>
            Annuler
          </button>
          <button type="submit" className="talvor-btn talvor-btn-principal" data-testid="confirmer-sauvegarde" disabled={occupe} aria-busy={occupe}>
            {libelleValider(etat.mode)}
          </button>
        </>
      }
    >
      <p>{NOTE_CHIFFREMENT}</p>
      {etat.fichier && (
        <p className="talvor-sauvegarde-fichier" data-testid="fichier-sauvegarde-choisi">
          {texteFichierChoisi(etat.fichier)}
        </p>
      )}
      {etat.mode === 'import' && (
        <p className="talvor-sauvegarde-avertissement" role="note" data-testid="avertissement-restauration">
          {AVERTISSEMENT_RESTAURATION}
        </p>
      )}
      {etat.mode === 'verification' && (
        <p className="talvor-sauvegarde-note" data-testid="note-verification-sauvegarde">
          {NOTE_VERIFICATION}
        </p>
      )}
      <div className="talvor-sauvegarde-champ">
        <label htmlFor="phrase-sec">{LIBELLE_PHRASE}</label>
        <input
          id="phrase-sec"
          type="password"
          data-testid="input-phrase-sauvegarde"
          placeholder={INDICATION_PHRASE}
          autoComplete="new-password"
          data-focus-initial
          value={etat.phrase}
          readOnly={occupe}
          aria-invalid={etat.erreur ? true : undefined}
          aria-describedby={etat.erreur ? 'phrase-sec-erreur' : undefined}
          onChange={(e) => saisir(e.target.value)}
        />
      </div>
      {occupe && etat.etape && (
        <div className="talvor-sauvegarde-progression" role="status" data-testid="progression-sauvegarde">
          <progress aria-label={texteEtape(etat.mode, etat.etape)} />
          <span>{texteEtape(etat.mode, etat.etape)}</span>
        </div>
      )}
      {etat.erreur && (
        <p id="phrase-sec-erreur" className="talvor-erreur" role="alert" data-testid="erreur-sauvegarde">
          {etat.erreur}
        </p>
      )}
    </Dialogue>
  );
}
