// Keeps one bad value from blanking the page: a render error inside shows a French message in place
// of what failed, and the rest of the page (bars, banner, navigation) keeps working. Whatever the
// keys name changing (another screen, new data) tries again.
import { Component, type ReactNode } from 'react';

export const TEXTES_ERREUR_AFFICHAGE = {
  ecran: "Cet écran n'a pas pu s'afficher : une fiche contient une valeur illisible. Aucune donnée n'a été modifiée ; revenez à l'accueil ou réessayez.",
  page: "L'application n'a pas pu s'afficher : une donnée reçue est illisible. Aucune donnée n'a été modifiée ; rechargez la page.",
} as const;

interface Props {
  children: ReactNode;
  portee: keyof typeof TEXTES_ERREUR_AFFICHAGE;
  /** A change of any of these (by identity) clears the error and draws the children again. */
  cles?: readonly unknown[];
  onAccueil?(): void;
}

interface Etat {
  enErreur: boolean;
}

const memes = (a: readonly unknown[] = [], b: readonly unknown[] = []) => a.length === b.length && a.every((v, i) => Object.is(v, b[i]));

export class LimiteErreur extends Component<Props, Etat> {
  override state: Etat = { enErreur: false };

  static getDerivedStateFromError(): Etat {
    return { enErreur: true };
  }

  override componentDidUpdate(avant: Props): void {
    if (this.state.enErreur && !memes(avant.cles, this.props.cles)) this.setState({ enErreur: false });
  }

  private reessayer = () => this.setState({ enErreur: false });

  override render(): ReactNode {
    if (!this.state.enErreur) return this.props.children;
    const { portee, onAccueil } = this.props;
    return (
      <div className="talvor-carte talvor-message talvor-message-erreur talvor-erreur-affichage" role="alert" data-testid={`erreur-affichage-${portee}`}>
        <span>{TEXTES_ERREUR_AFFICHAGE[portee]}</span>
        <span className="talvor-erreur-affichage-actions">
          {onAccueil && (
            <button type="button" className="talvor-btn talvor-btn-petit" onClick={onAccueil}>
              Revenir à l'accueil
            </button>
          )}
          <button type="button" className="talvor-btn talvor-btn-petit" onClick={portee === 'page' ? () => window.location.reload() : this.reessayer}>
            {portee === 'page' ? 'Recharger la page' : 'Réessayer'}
          </button>
        </span>
      </div>
    );
  }
}
