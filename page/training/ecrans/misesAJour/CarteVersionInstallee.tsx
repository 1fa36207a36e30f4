// The dashboard's card after a newer version started for the first time on this device.
interface Props {
  version: string;
  /** Acknowledges, then opens the updates screen. */
  onLire(): void;
  /** Acknowledges. */
  onFermer(): void;
}

export function CarteVersionInstallee({ version, onLire, onFermer }: Props) {
  return (
    <div className="talvor-carte talvor-message talvor-carte-version" role="status" data-testid="carte-version-installee">
      <strong>{`Version ${version} installée`}</strong>
      <div className="talvor-actions">
        <button type="button" className="talvor-btn talvor-btn-principal" data-testid="lire-journal-maj" onClick={onLire}>
          Lire le journal des mises à jour
        </button>
        <button type="button" className="talvor-btn" onClick={onFermer}>
          Fermer
        </button>
      </div>
    </div>
  );
}
