/** The screen's latest outcome: stays until closed, replaced, or the module changes. */
export function MessageInfo({ texte, onFermer }: { texte: string; onFermer(): void }) {
  if (!texte) return null;
  return (
    <div className="talvor-carte talvor-message talvor-module-message" role="status" data-testid="message-info-module">
      <span>{texte}</span>
      <button type="button" className="talvor-btn talvor-btn-discret" onClick={onFermer}>
        Fermer
      </button>
    </div>
  );
}
