/** Bar above the form and the sheet: back, title, and cancel or close. */
export function BarreContextuelleModule({
  titre,
  libelleFermer,
  onQuitter,
}: {
  titre: string;
  libelleFermer: 'Annuler' | 'Fermer';
  onQuitter(): void;
}) {
  return (
    <div className="talvor-module-barre-contexte" data-testid="barre-contextuelle-module">
      <button type="button" className="talvor-btn talvor-btn-discret" data-testid="btn-retour-vue-module" onClick={onQuitter}>
        <span aria-hidden="true">‹ </span>Retour
      </button>
      <strong className="talvor-module-barre-titre">{titre}</strong>
      <button type="button" className="talvor-btn talvor-btn-discret" data-testid="btn-fermer-vue-module" onClick={onQuitter}>
        {libelleFermer}
      </button>
    </div>
  );
}
