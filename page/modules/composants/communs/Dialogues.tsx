import { Dialogue } from '../../../ui/Dialogue';

/** Asked when leaving a form that holds unsaved input. */
export function DialogueSaisie(p: { enCours: boolean; onContinuer(): void; onAbandonner(): void; onEnregistrer(): void }) {
  return (
    <Dialogue
      titre="Modifications non enregistrées"
      testId="modal-protection-saisie"
      onFermer={p.onContinuer}
      pied={
        <>
          <button type="button" className="talvor-btn" data-testid="btn-continuer-saisie" data-focus-initial onClick={p.onContinuer}>
            Continuer la saisie
          </button>
          <button type="button" className="talvor-btn talvor-btn-danger" data-testid="btn-abandonner-saisie" onClick={p.onAbandonner}>
            Abandonner
          </button>
          <button type="button" className="talvor-btn talvor-btn-principal" data-testid="btn-enregistrer-quitter" disabled={p.enCours} onClick={p.onEnregistrer}>
            Enregistrer
          </button>
        </>
      }
    >
      <p>Vous avez commencé à renseigner ce formulaire. Souhaitez-vous enregistrer avant de quitter ou abandonner vos modifications ?</p>
    </Dialogue>
  );
}

/** Confirmation of a permanent deletion. */
export function DialogueSuppression(p: { libelle: string; enCours: boolean; onAnnuler(): void; onConfirmer(): void }) {
  return (
    <Dialogue
      titre="Confirmer la suppression"
      testId="dialogue-suppression"
      onFermer={p.onAnnuler}
      pied={
        <>
          <button type="button" className="talvor-btn" data-focus-initial onClick={p.onAnnuler}>
            Annuler
          </button>
          <button type="button" className="talvor-btn talvor-btn-danger" data-testid="confirmer-suppression" disabled={p.enCours} onClick={p.onConfirmer}>
            Confirmer la suppression
          </button>
        </>
      }
    >
      <p>
        Voulez-vous supprimer définitivement <strong>{p.libelle}</strong> ? Cette opération est enregistrée dans le journal d'audit SHA-256.
      </p>
    </Dialogue>
  );
}
