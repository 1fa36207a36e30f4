import { couleurStatut, motStatutCourt } from '../../logique/statut';

/** Coloured status badge; `court` shows the short word with the full status as tooltip. */
export function BadgeStatut({ statut, court = false }: { statut: unknown; court?: boolean }) {
  const texte = statut === null || statut === undefined ? '' : String(statut).trim();
  const couleur = couleurStatut(texte);
  return (
    <span
      className={`talvor-badge-statut${couleur ? ` talvor-badge-${couleur}` : ''}`}
      title={court ? texte || undefined : undefined}
    >
      {court ? motStatutCourt(texte) : texte}
    </span>
  );
}
