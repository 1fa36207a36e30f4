// Top bar of the entry screens: logo and name only.
export function BarreEntree({ nom }: { nom: string }) {
  return (
    <header className="talvor-barre-sup talvor-barre-entree">
      <img className="talvor-logo-app" src="./favicon.svg" alt={`Logo HDR ${nom}`} data-testid="logo-app-hdr" />
      <span className="talvor-titre-app" data-testid="titre-app-header">
        {nom}
      </span>
    </header>
  );
}
