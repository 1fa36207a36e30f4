// What the screen is doing while an action runs: kept at the foot of the window wherever the owner
// scrolled, since the buttons that start the work are spread down the screen.
export function ProgressionEquipe({ texte }: { texte: string }) {
  if (!texte) return null;
  return (
    <div className="talvor-carte talvor-equipe-progression" role="status" data-testid="progression-equipe">
      <progress aria-label={texte} />
      <span>{texte}</span>
    </div>
  );
}
