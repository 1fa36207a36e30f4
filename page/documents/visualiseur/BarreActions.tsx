// The viewer's bottom bar: the running action's status, print, save, share and the "⋯" menu.
interface Props {
  statut: string;
  imprimer(): void;
  enregistrer(): void;
  /** Absent when the document cannot be shared. */
  partager?: () => void;
  /** Absent when no external reader is offered: no "⋯" menu then. */
  ouvrirExterne?: () => void;
  menu: boolean;
  basculerMenu(): void;
}

export function BarreActions({ statut, imprimer, enregistrer, partager, ouvrirExterne, menu, basculerMenu }: Props) {
  return (
    <div className="talvor-a4-barre talvor-a4-barre-bas" data-testid="barre-doc-inferieure">
      {statut && (
        <span className="talvor-a4-statut" aria-live="polite" data-testid="doc-statut">
          {statut}
        </span>
      )}
      <div className="talvor-a4-groupe talvor-a4-actions">
        <button type="button" className="talvor-btn" data-testid="apercu-imprimer" onClick={imprimer}>
          Imprimer
        </button>
        <button type="button" className="talvor-btn talvor-btn-principal" data-testid="apercu-telecharger-pdf" onClick={enregistrer}>
          Enregistrer PDF
        </button>
        {partager && (
          <button type="button" className="talvor-btn" data-testid="apercu-partager" onClick={partager}>
            Partager
          </button>
        )}
        {ouvrirExterne && (
          <span className="talvor-a4-menu-ancre">
            <button type="button" className="talvor-btn" data-testid="doc-menu-plus-actions" aria-label="Autres options PDF" aria-expanded={menu} onClick={basculerMenu}>
              ⋯
            </button>
            {menu && (
              <div className="talvor-a4-menu" role="menu">
                <button type="button" role="menuitem" className="talvor-btn" data-testid="apercu-ouvrir-externe" onClick={ouvrirExterne}>
                  Ouvrir dans lecteur externe
                </button>
              </div>
            )}
          </span>
        )}
      </div>
    </div>
  );
}
