// A screen's latest outcome, one French sentence, at the top of the screen.
export function CarteMessage({ message, erreur, onFermer, testId }: { message: string; erreur?: boolean; onFermer?(): void; testId?: string }) {
  if (!message) return null;
  return (
    <div className={`talvor-carte talvor-message${erreur ? ' talvor-message-erreur' : ''}`} role={erreur ? 'alert' : 'status'} data-testid={testId}>
      <span>{message}</span>
      {onFermer && (
        <button type="button" className="talvor-btn talvor-btn-petit talvor-btn-discret" onClick={onFermer}>
          Fermer
        </button>
      )}
    </div>
  );
}
